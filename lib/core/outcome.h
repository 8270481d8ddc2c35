// What a file operation reports to its caller: success, or the message to show.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace trwk {

// Title of every message box that has no title of its own.
inline constexpr const char* kProgramTitle = "Tarnwick 2000";

enum class MessageIcon { Information, Exclamation, Question };

// One message box: its exact text (UTF-8), title and icon.
struct Message {
    std::string title;
    std::string text;
    MessageIcon icon = MessageIcon::Information;

    bool operator==(const Message&) const = default;
};

// The result of a file operation. The core never shows anything itself: it returns the
// message that the windows (or the command-line tool) show.
struct Outcome {
    bool ok = true;
    std::optional<Message> message;  // a success message, or the failure message

    static Outcome Success() { return {}; }
    // Success with an information message titled kProgramTitle.
    static Outcome Success(std::string text)
    {
        return {true, Message{kProgramTitle, std::move(text), MessageIcon::Information}};
    }
    // Failure with an exclamation message and a title of its own ("Write Error").
    static Outcome Failure(std::string title, std::string text)
    {
        return {false, Message{std::move(title), std::move(text), MessageIcon::Exclamation}};
    }
};

}  // namespace trwk
