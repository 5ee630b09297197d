/*
 * Plays back prepared dialog answers in the order they were queued. Confirm, Cancel and Fail each
 * append one answer and return the service, so calls can be chained, and OpenFile takes one from
 * the front per request. An answer is a failure exactly when its message is not empty.
 */
#include "qeledit/framework/controls/DialogServiceScripted.h"

#include <utility>

namespace fw {

TScriptedDialogService& TScriptedDialogService::Confirm(std::vector<std::string> Files,
                                                        int FilterIndex) {
    TAnswer answer;
    answer.Result.Confirmed = true;
    answer.Result.Files = std::move(Files);
    answer.Result.FilterIndex = FilterIndex;
    answers_.push_back(std::move(answer));
    return *this;
}

TScriptedDialogService& TScriptedDialogService::Cancel() {
    answers_.push_back(TAnswer{});
    return *this;
}

TScriptedDialogService& TScriptedDialogService::Fail(std::string Message) {
    TAnswer answer;
    // An empty message would make OpenFile treat the answer as a cancel, so a standard text takes
    // its place.
    answer.FailMessage = Message.empty() ? "The scripted dialog failed" : std::move(Message);
    answers_.push_back(std::move(answer));
    return *this;
}

TOpenFileResult TScriptedDialogService::OpenFile(const TOpenFileRequest& Request) {
    // Recorded before anything can throw, so Requests() also holds the requests that failed.
    requests_.push_back(Request);
    if (answers_.empty())
        throw EDialogError("The scripted dialog service has no answer left for \"" + Request.Title +
                           "\"");
    // The answer leaves the queue before it is checked, so one that raises is used up as well.
    TAnswer answer = std::move(answers_.front());
    answers_.pop_front();
    if (!answer.FailMessage.empty())
        throw EDialogError(answer.FailMessage);
    if (answer.Result.Confirmed) {
        if (answer.Result.Files.empty())
            throw EDialogError("The scripted dialog confirmed without a file name");
        if (answer.Result.Files.size() > 1 && !Request.Options.Contains(ofAllowMultiSelect))
            throw EDialogError("The scripted dialog chose several files, but the dialog "
                               "does not allow multiple selection");
    }
    return answer.Result;
}

} // namespace fw
