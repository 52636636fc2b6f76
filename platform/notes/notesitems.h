// Item values of the stand-in Notes runtime: the payloads that follow an
// item's type word, their encoders and their decoders. Every decoder takes
// outside bytes: lengths and counts are checked against what is there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notes/notesapi.h"

namespace qb::notes {

// A text list payload: WORD count, count WORD lengths, the texts.
std::string EncodeTextList(const std::vector<std::string>& texts);
// False for a payload whose count or lengths run past its end or that has
// bytes left over.
bool DecodeTextList(std::string_view payload, std::vector<std::string>* out);

// The text of a rich-text payload: each text record's bytes (a NUL is a line
// break), paragraphs and line breaks as CR LF. Reading stops at the first
// record whose header or length does not fit; at most maxBytes bytes are
// given.
std::string RichTextToPlain(std::string_view payload, size_t maxBytes);

// One plain-text rich-text payload: the paragraph definition, a paragraph,
// its reference and one text record holding the text with CR dropped and
// LF turned into NUL.
std::string PlainToRichText(std::string_view text);

// A whole item value (type word and payload) as plain text: text, text list
// (joined by separator), number ("%g"), time (the settings' text), rich text.
// Empty for a value that cannot be read.
std::string ItemValueToText(std::string_view value, const LnIntlSettings& intl, std::string_view separator,
                            size_t maxBytes);

// The little-endian words of the item value form.
inline uint16_t ReadWord(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline void PutWord(std::string* out, uint16_t v) {
    out->push_back(static_cast<char>(v & 0xFF));
    out->push_back(static_cast<char>(v >> 8));
}

}  // namespace qb::notes
