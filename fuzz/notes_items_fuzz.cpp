// The decoders of Notes item values: text lists, rich-text records, whole
// item values as the item scan hands them over, the library's item value
// readers, the date-time texts and ID files. The first byte picks the
// decoder; the rest is its input.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/lotus/db/CxLNDatabase.h"
#include "fuzz/FuzzTempFile.h"
#include "platform/notes/notesid.h"
#include "platform/notes/notesitems.h"
#include "platform/notes/notestime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view in(reinterpret_cast<const char*>(data + 1), size - 1);
    static const LnIntlSettings intl = qb::notes::DefaultIntl();
    switch (data[0] % 6) {
    case 0: {
        // A list that decodes encodes to the same bytes.
        std::vector<std::string> list;
        if (qb::notes::DecodeTextList(in, &list) && qb::notes::EncodeTextList(list) != in) __builtin_trap();
        break;
    }
    case 1: {
        std::string text = qb::notes::RichTextToPlain(in, 20480);
        if (text.size() > 20480) __builtin_trap();
        break;
    }
    case 2: {
        std::string text = qb::notes::ItemValueToText(in, intl, "; ", 1024);
        if (text.size() > 1024) __builtin_trap();
        break;
    }
    case 3: {
        LNItemValue value;
        if (!LNDecodeItemValue(in.data(), static_cast<DWORD>(in.size()), &value)) break;
        if (value.nLength != in.size() - 2) __builtin_trap();
        char field[32];
        if (LNItemValueText(value, field, sizeof field) && std::strlen(field) >= sizeof field) __builtin_trap();
        double d;
        LNItemValueNumber(value, &d);
        if (value.wType == LNTYPE_TIME && value.nLength == sizeof(TIMEDATE)) {
            TIMEDATE td;
            std::memcpy(&td, value.pData, sizeof td);
            char text[80];
            WORD length = 0;
            ConvertTIMEDATEToText(&intl, nullptr, &td, text, sizeof text, &length);
            if (length >= sizeof text) __builtin_trap();
        }
        break;
    }
    case 5: {
        // An ID file that reads has a name of at most 255 bytes and a hash.
        if (!qb::fuzz::WriteInput("user.id", data + 1, size - 1)) break;
        qb::notes::IdFile id;
        if (qb::notes::ReadIdFile(qb::fuzz::TempFolder() + "user.id", &id) != LNSTATUS_OK) break;
        if (id.user.empty() || id.user.size() > qb::notes::kMaxUserName || id.hash.empty()) __builtin_trap();
        break;
    }
    default: {
        // A text that reads as a date-time writes and reads back as the same value.
        std::string text(in.substr(0, 0xFFFF));
        char* cursor = text.data();
        TIMEDATE td{};
        if (ConvertTextToTIMEDATE(&intl, nullptr, &cursor, static_cast<WORD>(text.size()), &td) != LNSTATUS_OK) break;
        char out[80];
        WORD length = 0;
        if (ConvertTIMEDATEToText(&intl, nullptr, &td, out, sizeof out, &length) != LNSTATUS_OK) __builtin_trap();
        char* again = out;
        TIMEDATE back{};
        if (ConvertTextToTIMEDATE(&intl, nullptr, &again, length, &back) != LNSTATUS_OK || back.nDay != td.nDay ||
            back.nSecond != td.nSecond)
            __builtin_trap();
        break;
    }
    }
    return 0;
}
