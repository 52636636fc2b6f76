// Test helpers for the window layer's hooks: record every message box and
// answer it, answer modal forms, choose files and colours without dialogs.
// Each helper puts the previous hook back when it goes out of scope.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Prompts.h"

namespace qb::test {

class MessageRecorder {
public:
    MessageRecorder() {
        m_old = qb::ui::SetMessageHook([this](const qb::ui::MessageRequest& r) {
            messages.push_back(r);
            if (onShow) onShow(r);
            if (!answers.empty()) {
                int a = answers.front();
                answers.pop_front();
                return a;
            }
            switch (r.Buttons()) {
                case qb::ui::MB_YESNO:
                case qb::ui::MB_YESNOCANCEL: return qb::ui::IDYES;
                case qb::ui::MB_ABORTRETRYIGNORE: return qb::ui::IDABORT;
                case qb::ui::MB_RETRYCANCEL: return qb::ui::IDRETRY;
                default: return qb::ui::IDOK;
            }
        });
    }
    ~MessageRecorder() { qb::ui::SetMessageHook(std::move(m_old)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<qb::ui::MessageRequest> messages;
    // Answers given in turn; when empty, the box's first button.
    std::deque<int> answers;
    // Runs while each box is up (before it is answered).
    std::function<void(const qb::ui::MessageRequest&)> onShow;

private:
    qb::ui::MessageHook m_old;
};

class ModalAnswer {
public:
    explicit ModalAnswer(qb::ui::ModalHook hook) { m_old = qb::ui::SetModalHook(std::move(hook)); }
    ~ModalAnswer() { qb::ui::SetModalHook(std::move(m_old)); }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

private:
    qb::ui::ModalHook m_old;
};

class FileAnswer {
public:
    // An empty path answers as if the user cancelled.
    explicit FileAnswer(std::string path) : path(std::move(path)) {
        m_old = qb::ui::SetFileHook([this](const qb::ui::FileRequest& r, std::string* out) {
            requests.push_back(r);
            if (this->path.empty()) return false;
            *out = this->path;
            return true;
        });
    }
    ~FileAnswer() { qb::ui::SetFileHook(std::move(m_old)); }
    FileAnswer(const FileAnswer&) = delete;
    FileAnswer& operator=(const FileAnswer&) = delete;

    std::string path;
    std::vector<qb::ui::FileRequest> requests;

private:
    qb::ui::FileHook m_old;
};

class ColourAnswer {
public:
    // ok false answers as if the user cancelled.
    ColourAnswer(COLORREF colour, bool ok = true) : colour(colour), ok(ok) {
        m_old = qb::ui::SetColourHook([this](QWidget*, COLORREF* c) {
            offered.push_back(*c);
            if (!this->ok) return false;
            *c = this->colour;
            return true;
        });
    }
    ~ColourAnswer() { qb::ui::SetColourHook(std::move(m_old)); }
    ColourAnswer(const ColourAnswer&) = delete;
    ColourAnswer& operator=(const ColourAnswer&) = delete;

    COLORREF colour;
    bool ok;
    std::vector<COLORREF> offered;

private:
    qb::ui::ColourHook m_old;
};

}  // namespace qb::test
