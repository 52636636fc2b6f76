/*
 * Converts item payloads between bytes and C++ strings, and writes rich-text records field by
 * field. ItemValueToText reads the type word and either decodes the payload in place or hands it
 * to DecodeTextList or RichTextToPlain. PlainToRichText goes the other way: it fills record
 * structs and passes them to LnRecordWrite, which moves one cursor through a buffer sized
 * beforehand. LnRecordLength supplies both the length fields and the buffer size, so it must agree
 * with the bytes that LnRecordWrite emits.
 */
#include "platform/notes/notesitems.h"

#include <cstdio>
#include <cstring>

#include "platform/notes/notestime.h"

namespace qb::notes {

// The count and the lengths are WORDs, so texts after the 65535th are dropped and each text is cut
// to 65535 bytes; the length table and the append use the same cap and stay in step. {"ab", "c"}
// gives count 2, lengths 2 and 1, then "abc".
std::string EncodeTextList(const std::vector<std::string>& texts) {
    std::string out;
    size_t count = texts.size() > 0xFFFF ? 0xFFFF : texts.size();
    PutWord(&out, static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i)
        PutWord(&out, static_cast<uint16_t>(texts[i].size() > 0xFFFF ? 0xFFFF : texts[i].size()));
    for (size_t i = 0; i < count; ++i) out.append(texts[i], 0, 0xFFFF);
    return out;
}

bool DecodeTextList(std::string_view payload, std::vector<std::string>* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
    size_t size = payload.size();
    if (size < 2) return false;
    size_t count = ReadWord(p);
    // Bounds the count by what the payload can hold, so that the length table lies inside it and
    // pos starts no further than size. A 6-byte payload admits at most (6 - 2) / 2 = 2 texts.
    if (count > (size - 2) / 2) return false;
    size_t pos = 2 + 2 * count;
    std::vector<std::string> texts;
    texts.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        size_t len = ReadWord(p + 2 + 2 * i);
        // pos never passes size, so the subtraction cannot wrap.
        if (len > size - pos) return false;
        texts.emplace_back(payload.substr(pos, len));
        pos += len;
    }
    if (pos != size) return false;
    // The caller's list is replaced only after the whole payload has checked out; a failed decode
    // leaves it as it was.
    if (out) *out = std::move(texts);
    return true;
}

std::string RichTextToPlain(std::string_view payload, size_t maxBytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
    const size_t size = payload.size();
    std::string out;
    bool paragraphs = false;
    size_t pos = 0;
    while (pos + 2 <= size && out.size() < maxBytes) {
        unsigned id = p[pos];
        size_t length;
        size_t header;
        // A second byte of 0xFF marks a four-byte header with the length in the word that follows;
        // otherwise that byte is itself the length, after a two-byte header.
        if (p[pos + 1] == 0xFF) {
            if (pos + 4 > size) break;
            length = ReadWord(p + pos + 2);
            header = 4;
        } else {
            length = p[pos + 1];
            header = 2;
        }
        // The length includes the header, so a smaller value is malformed; a zero length would
        // also keep the loop on the same record for ever.
        if (length < header || length > size - pos) break;
        // The first paragraph record only sets the flag, so the text does not open with a line
        // break: two paragraphs "a" and "b" give "a\r\nb".
        if (id == (LNSIG_PARAGRAPH & 0xFF)) {
            if (paragraphs) out += "\r\n";
            paragraphs = true;
        } else if (id == (LNSIG_TEXT & 0xFF) && header == 4 && length >= 8) {
            // The characters start after the four header bytes and the four font bytes, the 8
            // bytes that LnRecordLength gives for a text record.
            for (size_t i = pos + 8; i < pos + length; ++i) {
                if (p[i] == 0) {
                    out += "\r\n";
                } else {
                    out.push_back(static_cast<char>(p[i]));
                }
            }
        }
        pos += length;
    }
    // The limit is tested between records only, so one long record can overshoot it and is cut
    // here, possibly between a CR and its LF.
    if (out.size() > maxBytes) out.resize(maxBytes);
    return out;
}

std::string PlainToRichText(std::string_view text) {
    std::string bytes;
    for (char c : text) {
        if (c == '\r') continue;
        bytes.push_back(c == '\n' ? '\0' : c);
    }
    // The record's length word also counts its 8 leading bytes, which leaves room for 65527 bytes
    // of text; the rest is cut.
    if (bytes.size() > 0xFFFF - 8) bytes.resize(0xFFFF - 8);
    LnRtParaDef def{};
    def.wSignature = LNSIG_PARA_DEF;
    def.wLength = LnRecordLength(LNREC_PARA_DEF);
    def.wId = 1;
    def.wLeftMargin = 1440;
    def.wFirstLineLeftMargin = 1440;
    def.nTabs[0] = 720;
    LnRtParagraph para{static_cast<BYTE>(LNSIG_PARAGRAPH), static_cast<BYTE>(LnRecordLength(LNREC_PARAGRAPH))};
    LnRtParaRef ref{static_cast<BYTE>(LNSIG_PARA_REF), static_cast<BYTE>(LnRecordLength(LNREC_PARA_REF)), 1};
    LnRtText run{};
    run.wSignature = LNSIG_TEXT;
    run.wLength = static_cast<WORD>(LnRecordLength(LNREC_TEXT) + bytes.size());
    run.font = {1, 0, 0, 10};
    // The fixed parts take 70 + 2 + 4 + 8 = 84 bytes, so "hi" makes 86 bytes in all and a text
    // record length of 10.
    size_t total = LnRecordLength(LNREC_PARA_DEF) + LnRecordLength(LNREC_PARAGRAPH) + LnRecordLength(LNREC_PARA_REF) +
                   LnRecordLength(LNREC_TEXT) + bytes.size();
    std::string out(total, '\0');
    void* cursor = out.data();
    LnRecordWrite(&cursor, LNREC_PARA_DEF, &def, 1);
    LnRecordWrite(&cursor, LNREC_PARAGRAPH, &para, 1);
    LnRecordWrite(&cursor, LNREC_PARA_REF, &ref, 1);
    LnRecordWrite(&cursor, LNREC_TEXT, &run, 1);
    // The four writes have moved the cursor past the 84 fixed bytes, so exactly bytes.size() bytes
    // are left for the text.
    std::memcpy(cursor, bytes.data(), bytes.size());
    return out;
}

std::string ItemValueToText(std::string_view value, const LnIntlSettings& intl, std::string_view separator,
                            size_t maxBytes) {
    if (value.size() < 2) return {};
    uint16_t type = ReadWord(reinterpret_cast<const unsigned char*>(value.data()));
    std::string_view payload = value.substr(2);
    std::string text;
    switch (type) {
    case LNTYPE_TEXT:
        text.assign(payload);
        break;
    case LNTYPE_TEXT_LIST: {
        std::vector<std::string> list;
        if (!DecodeTextList(payload, &list)) return {};
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) text.append(separator);
            text += list[i];
            // Stops joining once the limit is reached; the resize at the end trims the overshoot.
            if (text.size() >= maxBytes) break;
        }
        break;
    }
    case LNTYPE_NUMBER: {
        // The size is checked before the copy, and memcpy is used because the payload need not be
        // aligned for a double.
        if (payload.size() != 8) return {};
        double d;
        std::memcpy(&d, payload.data(), 8);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", d);
        text = buf;
        break;
    }
    case LNTYPE_TIME: {
        if (payload.size() != sizeof(TIMEDATE)) return {};
        TIMEDATE td;
        std::memcpy(&td, payload.data(), sizeof td);
        char buf[80];
        WORD len = 0;
        if (ConvertTIMEDATEToText(&intl, nullptr, &td, buf, sizeof buf, &len) != LNSTATUS_OK) return {};
        text.assign(buf, len);
        break;
    }
    case LNTYPE_COMPOSITE:
        text = RichTextToPlain(payload, maxBytes);
        break;
    default:
        return {};
    }
    if (text.size() > maxBytes) text.resize(maxBytes);
    return text;
}

}  // namespace qb::notes

// Lengths in the written form, not sizeof the structs. A paragraph definition has 30 bytes besides
// its tabs, so 70 holds for 20 tabs of two bytes. An unknown type gives 0.
WORD LnRecordLength(WORD recordType) {
    switch (recordType) {
    case LNREC_PARA_DEF:
        return 70;
    case LNREC_PARAGRAPH:
        return 2;
    case LNREC_PARA_REF:
        return 4;
    case LNREC_TEXT:
        return 8;
    default:
        return 0;
    }
}

namespace {

struct Writer {
    unsigned char* p;
    void Byte(BYTE v) { *p++ = v; }
    void Word(WORD v) {
        *p++ = static_cast<unsigned char>(v & 0xFF);
        *p++ = static_cast<unsigned char>(v >> 8);
    }
    // Low word first, so 0x12345678 goes out as 78 56 34 12.
    void Dword(DWORD v) {
        Word(static_cast<WORD>(v & 0xFFFF));
        Word(static_cast<WORD>(v >> 16));
    }
};

}  // namespace

// Treats rec as an array of count records of one type. The caller's buffer must have room for
// count times LnRecordLength bytes. The caller's cursor moves only once all are written; a null
// argument or an unknown type leaves it where it was.
void LnRecordWrite(void** cursor, WORD recordType, const void* rec, WORD count) {
    if (!cursor || !*cursor || !rec) return;
    Writer w{static_cast<unsigned char*>(*cursor)};
    for (WORD i = 0; i < count; ++i) {
        switch (recordType) {
        case LNREC_PARA_DEF: {
            const auto& r = static_cast<const LnRtParaDef*>(rec)[i];
            // Fields go out one at a time, so neither struct padding nor the host's byte order
            // reaches the output. Their order here is the record's layout.
            for (WORD v : {r.wSignature, r.wLength, r.wId, r.wJustify, r.wLineSpacing, r.wSpaceBefore, r.wSpaceAfter,
                           r.wLeftMargin, r.wRightMargin, r.wFirstLineLeftMargin, r.wTabCount})
                w.Word(v);
            for (int16_t t : r.nTabs) w.Word(static_cast<WORD>(t));
            w.Word(r.wFlags);
            w.Dword(r.dwTabTypes);
            w.Word(r.wFlags2);
            break;
        }
        case LNREC_PARAGRAPH: {
            const auto& r = static_cast<const LnRtParagraph*>(rec)[i];
            w.Byte(r.bSignature);
            w.Byte(r.bLength);
            break;
        }
        case LNREC_PARA_REF: {
            const auto& r = static_cast<const LnRtParaRef*>(rec)[i];
            w.Byte(r.bSignature);
            w.Byte(r.bLength);
            w.Word(r.wId);
            break;
        }
        case LNREC_TEXT: {
            const auto& r = static_cast<const LnRtText*>(rec)[i];
            w.Word(r.wSignature);
            w.Word(r.wLength);
            w.Byte(r.font.bFace);
            w.Byte(r.font.bAttrib);
            w.Byte(r.font.bColor);
            w.Byte(r.font.bSize);
            break;
        }
        default:
            return;
        }
    }
    *cursor = w.p;
}
