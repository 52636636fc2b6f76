// Helpers of the agent exchange tests: a byte builder for exchange files
// written from the documented layouts (never from the writers under test) and
// a scoped environment variable.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace qb::test {

class Bytes {
public:
    Bytes& I32(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) m_data += static_cast<char>((u >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& F64(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i) m_data += static_cast<char>((u >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& Text(const std::string& s) {
        I32(static_cast<int32_t>(s.size()));
        m_data += s;
        return *this;
    }
    Bytes& Raw(const std::string& s) {
        m_data += s;
        return *this;
    }
    Bytes& Hex(const char* hex) {
        for (const char* p = hex; *p;) {
            if (*p == ' ' || *p == ',') {
                ++p;
                continue;
            }
            m_data += static_cast<char>(std::strtoul(std::string(p, 2).c_str(), nullptr, 16));
            p += 2;
        }
        return *this;
    }
    const std::string& str() const { return m_data; }
    size_t size() const { return m_data.size(); }

private:
    std::string m_data;
};

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (old) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_had) {
            setenv(m_name.c_str(), m_old.c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;  // a copy: callers may pass a temporary name
    bool m_had = false;
    std::string m_old;
};

}  // namespace qb::test
