// ScriptedPrompts: Prompts for tests. Answers come from queues the test fills; every
// request is recorded so that the test can check exact texts, icons, buttons and defaults.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/support/prompts.h"

namespace trwk::testing {

class ScriptedPrompts : public Prompts {
public:
    // Queued answers, used in order. A message box with nothing queued answers its default
    // button (and counts as unexpected); a dialog with nothing queued is cancelled (likewise).
    std::deque<Answer> answers;
    std::deque<std::optional<FileChoice>> openChoices;
    std::deque<std::optional<FileChoice>> saveChoices;

    std::vector<MessageRequest> messages;
    std::vector<FileRequest> openRequests;
    std::vector<FileRequest> saveRequests;
    std::vector<std::string> unexpected;  // requests that found no scripted answer
    int busyDepth = 0;                    // hourglass shown when above 0
    int busyShown = 0;                    // how many times the hourglass was turned on
    // Called when a message box or dialog opens, before it answers (for example to look at
    // which windows are enabled while it is open).
    std::function<void()> onPrompt;

    void AnswerNext(Answer answer) { answers.push_back(answer); }
    void ChooseOpen(std::string fileName, std::string fullPath)
    {
        openChoices.push_back(FileChoice{std::move(fileName), std::move(fullPath)});
    }
    void ChooseSave(std::string fileName, std::string fullPath)
    {
        saveChoices.push_back(FileChoice{std::move(fileName), std::move(fullPath)});
    }
    void CancelOpen() { openChoices.push_back(std::nullopt); }
    void CancelSave() { saveChoices.push_back(std::nullopt); }

    Answer Show(const MessageRequest& request) override
    {
        if (onPrompt) onPrompt();
        messages.push_back(request);
        if (answers.empty()) {
            if (request.buttons != Buttons::Ok) unexpected.push_back("question: " + request.text);
            return request.defaultAnswer;
        }
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }

    std::optional<FileChoice> OpenFileDialog(const FileRequest& request) override
    {
        if (onPrompt) onPrompt();
        openRequests.push_back(request);
        return Next(openChoices, "open dialog: " + request.title);
    }

    std::optional<FileChoice> SaveFileDialog(const FileRequest& request) override
    {
        if (onPrompt) onPrompt();
        saveRequests.push_back(request);
        return Next(saveChoices, "save dialog: " + request.title);
    }

    void SetBusy(bool busy) override
    {
        busyDepth += busy ? 1 : -1;
        if (busy) ++busyShown;
    }

    // The texts of the messages shown so far.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& m : messages) texts.push_back(m.text);
        return texts;
    }

private:
    std::optional<FileChoice> Next(std::deque<std::optional<FileChoice>>& queue,
                                   const std::string& what)
    {
        if (queue.empty()) {
            unexpected.push_back(what);
            return std::nullopt;
        }
        auto choice = queue.front();
        queue.pop_front();
        return choice;
    }
};

}  // namespace trwk::testing
