/*
 * Reads and writes records by walking the rows of a Layout, so nothing here depends on a
 * particular record type. The reading templates serve CxFile and ByteCursor alike, which must
 * therefore offer the same ReadInt, ReadDouble, ReadString and Remaining. A caller reads the count
 * first and then that many records. AppendRecord builds a record's bytes in a string, and
 * WriteRecord passes them to the file. The bytes carry no field names, so reader and writer must
 * use the same rows in the same order.
 */
#include "common/agent/CxAgentRecords.h"

#include <cstring>
#include <vector>

#include "common/misc/CxFile.h"

namespace qb::agent {

const FieldDef* FieldAt(const Layout& layout, int32_t pos) {
    // The test for less than 1 comes before the cast, which would turn a negative position into a
    // huge one.
    if (pos < 1 || static_cast<uint32_t>(pos) > layout.count) return nullptr;
    return &layout.fields[pos - 1];
}

const FieldDef* FieldOf(const Layout& layout, const char* property) {
    if (!property || !*property) return nullptr;
    for (uint32_t i = 0; i < layout.count; ++i) {
        if (std::strcmp(layout.fields[i].property, property) == 0) return &layout.fields[i];
    }
    return nullptr;
}

namespace {

template <class Source>
bool CountFrom(Source& source, const Layout& layout, int32_t* count) {
    int32_t n = 0;
    if (!count || !source.ReadInt(&n) || n < 0) return false;
    // With minBytes 100 and 250 bytes left, 2 records pass and 3 do not. The product is 64-bit and
    // cannot overflow.
    if (static_cast<uint64_t>(n) * layout.minBytes > source.Remaining()) return false;
    *count = n;
    return true;
}

template <class Source>
bool ElementFrom(Source& source, const FieldDef& f, unsigned char* slot) {
    switch (f.type) {
    case FieldType::Int: {
        int32_t v = 0;
        if (!source.ReadInt(&v)) return false;
        std::memcpy(slot, &v, sizeof v);
        return true;
    }
    case FieldType::Flag: {
        int32_t v = 0;
        // Only the low byte is kept: 2 stays 2, 256 becomes 0. AppendRecord writes any nonzero
        // byte as 1.
        if (!source.ReadInt(&v)) return false;
        *slot = static_cast<unsigned char>(static_cast<uint32_t>(v) & 0xFFu);
        return true;
    }
    case FieldType::Double: {
        double v = 0;
        if (!source.ReadDouble(&v)) return false;
        std::memcpy(slot, &v, sizeof v);
        return true;
    }
    case FieldType::Text: {
        int32_t length = 0;
        char* text = reinterpret_cast<char*>(slot);
        // ByteCursor::ReadString succeeds on a negative length, so it is refused here.
        if (!source.ReadString(text, f.capacity, &length) || length < 0) return false;
        // An empty text stores nothing in the slot, so what was there before has to be ended here.
        if (length == 0) text[0] = '\0';
        return true;
    }
    }
    return false;
}

template <class Source>
bool RecordFrom(Source& source, const Layout& layout, void* rec) {
    if (!rec) return false;
    auto* base = static_cast<unsigned char*>(rec);
    for (uint32_t i = 0; i < layout.count; ++i) {
        const FieldDef& f = layout.fields[i];
        for (uint32_t e = 0; e < f.count; ++e) {
            // Element e lies e capacities past the offset: in a char[5][64] at offset 100, element
            // 2 starts at 228. After a failure the fields already read stay in rec.
            if (!ElementFrom(source, f, base + f.offset + e * f.capacity)) return false;
        }
    }
    return true;
}

void PutInt(std::string& out, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    char raw[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                   static_cast<char>(v >> 24)};
    out.append(raw, 4);
}

inline unsigned char* Store32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
    return p + 4;
}

// The length of a text slot's text (most slots are empty).
inline uint32_t TextLength(const unsigned char* slot, uint32_t capacity) {
    if (capacity == 0 || slot[0] == 0) return 0;
    // A slot without a NUL counts as capacity - 1 bytes, the most a reader would keep in the same
    // slot.
    return static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(slot), capacity - 1));
}

}  // namespace

bool ByteCursor::ReadDouble(double* value) {
    if (!value || Remaining() < 8) return false;
    uint64_t bits = 0;
    // Going from byte 7 down to byte 0 leaves the first byte lowest, whatever the machine's byte
    // order.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | m_p[i];
    std::memcpy(value, &bits, 8);
    m_p += 8;
    return true;
}

bool ByteCursor::ReadString(char* buffer, uint32_t capacity, int32_t* length) {
    int32_t n = 0;
    if (!buffer || !ReadInt(&n)) return false;
    if (length) *length = n;
    // No text follows such a length; the buffer stays untouched and the caller judges by *length.
    if (n <= 0) return capacity > 0;
    uint32_t count = static_cast<uint32_t>(n);
    if (Remaining() < count) return false;
    if (capacity == 0) {
        m_p += count;
        return false;
    }
    // With capacity 64, a text of 100 bytes keeps 63, yet the cursor moves on by all 100.
    uint32_t keep = count < capacity - 1 ? count : capacity - 1;
    std::memcpy(buffer, m_p, keep);
    buffer[keep] = '\0';
    m_p += count;
    return true;
}

bool ReadRecordCount(CxFile& file, const Layout& layout, int32_t* count) { return CountFrom(file, layout, count); }
bool ReadRecordCount(ByteCursor& bytes, const Layout& layout, int32_t* count) {
    return CountFrom(bytes, layout, count);
}
bool ReadRecord(CxFile& file, const Layout& layout, void* rec) { return RecordFrom(file, layout, rec); }
bool ReadRecord(ByteCursor& bytes, const Layout& layout, void* rec) { return RecordFrom(bytes, layout, rec); }

void AppendRecord(std::string& out, const Layout& layout, const void* rec) {
    const auto* base = static_cast<const unsigned char*>(rec);
    // The texts' lengths first, so that the record's bytes are written into
    // room made once.
    thread_local std::vector<uint32_t> lengths;
    lengths.clear();
    // minBytes already holds the 4-byte length of each text, so only the characters are added: 20
    // with texts of 3 and 5 gives 28.
    size_t total = layout.minBytes;
    for (uint32_t i = 0; i < layout.count; ++i) {
        const FieldDef& f = layout.fields[i];
        if (f.type != FieldType::Text) continue;
        for (uint32_t e = 0; e < f.count; ++e) {
            uint32_t n = TextLength(base + f.offset + e * f.capacity, f.capacity);
            lengths.push_back(n);
            total += n;
        }
    }
    const size_t start = out.size();
    out.resize(start + total);
    // Taken after the resize, which may move the buffer.
    unsigned char* p = reinterpret_cast<unsigned char*>(out.data()) + start;
    size_t text = 0;
    for (uint32_t i = 0; i < layout.count; ++i) {
        const FieldDef& f = layout.fields[i];
        for (uint32_t e = 0; e < f.count; ++e) {
            const unsigned char* slot = base + f.offset + e * f.capacity;
            switch (f.type) {
            case FieldType::Int: {
                uint32_t v;
                std::memcpy(&v, slot, sizeof v);
                p = Store32(p, v);
                break;
            }
            case FieldType::Flag:
                p = Store32(p, *slot != 0 ? 1u : 0u);
                break;
            case FieldType::Double: {
                uint64_t bits;
                std::memcpy(&bits, slot, 8);
                // The low half goes first, which makes the 8 bytes little-endian as ReadDouble
                // expects.
                p = Store32(p, static_cast<uint32_t>(bits));
                p = Store32(p, static_cast<uint32_t>(bits >> 32));
                break;
            }
            case FieldType::Text: {
                // Lengths are used up in the order they were measured, so both loops must visit
                // the text slots alike.
                const uint32_t n = lengths[text++];
                p = Store32(p, n);
                if (n) std::memcpy(p, slot, n);
                p += n;
                break;
            }
            }
        }
    }
}

void AppendCount(std::string& out, int32_t count) { PutInt(out, count); }

bool WriteRecord(CxFile& file, const Layout& layout, const void* rec) {
    if (!rec) return false;
    thread_local std::string bytes;
    // The buffer is kept per thread, so it still holds the previous record until cleared.
    bytes.clear();
    AppendRecord(bytes, layout, rec);
    return file.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

}  // namespace qb::agent
