// Every message box, file dialog and busy pointer of the programs goes through Prompts, so
// that tests can script the answers and check the exact texts.
#pragma once

#include <optional>
#include <string>

#include "lib/core/outcome.h"

namespace trwk {

enum class Answer { Ok, Yes, No, Cancel };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

struct MessageRequest {
    std::string title;
    std::string text;  // UTF-8, lines separated as the caller wrote them
    MessageIcon icon = MessageIcon::Information;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::Ok;  // the preselected button

    bool operator==(const MessageRequest&) const = default;
};

struct FileRequest {
    std::string title;
    std::string folder;            // initial folder, with its trailing "/"
    std::string filterLabel;       // "ILS files (*.ils)"
    std::string filterPattern;     // "*.ils"
    std::string defaultExtension;  // save dialogs: "bgl", or empty
    std::string initialName;       // save dialogs: the proposed file name
    // Save dialogs with a default extension: a name typed with another extension is taken as
    // it is, instead of being refused.
    bool otherExtensions = false;
    // Save dialogs: the chosen file is merged into when it exists, not replaced: the dialog
    // asks nothing about it (the caller says what the merge will do).
    bool mergeIntoExisting = false;

    bool operator==(const FileRequest&) const = default;
};

// A chosen file: its name without folder and its full path.
struct FileChoice {
    std::string fileName;
    std::string fullPath;

    bool operator==(const FileChoice&) const = default;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual Answer Show(const MessageRequest& request) = 0;
    // The open dialog: only an existing file can be chosen. nullopt when cancelled.
    virtual std::optional<FileChoice> OpenFileDialog(const FileRequest& request) = 0;
    // The save dialog: asks before an existing file is replaced, appends the default
    // extension to a name typed without one. nullopt when cancelled.
    virtual std::optional<FileChoice> SaveFileDialog(const FileRequest& request) = 0;
    // The hourglass pointer on or off.
    virtual void SetBusy(bool busy) = 0;
};

// Shows the hourglass pointer for the life of the object.
class BusyPointer {
public:
    explicit BusyPointer(Prompts& shown) : prompts(shown) { prompts.SetBusy(true); }
    ~BusyPointer() { prompts.SetBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Prompts& prompts;
};

}  // namespace trwk
