#pragma once
// A dialog service for tests and headless runs: it answers from a queue, in order, and records
// every request it was given. An empty queue is an error, so a test notices a dialog it did
// not expect.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/DialogService.h"

#include <deque>
#include <string>
#include <vector>

namespace fw {

class QEL_API TScriptedDialogService : public IDialogService {
public:
    // FilterIndex 0 leaves the dialog's FilterIndex as it is.
    TScriptedDialogService& Confirm(std::vector<std::string> Files, int FilterIndex = 0);
    TScriptedDialogService& Cancel();
    // The request raises EDialogError with Message, as a chooser that cannot run would.
    TScriptedDialogService& Fail(std::string Message);

    int PendingAnswers() const { return static_cast<int>(answers_.size()); }
    const std::vector<TOpenFileRequest>& Requests() const { return requests_; }

    // EDialogError when no answer is left, or when the answer holds several names (or none)
    // for a request that does not allow them.
    TOpenFileResult OpenFile(const TOpenFileRequest& Request) override;

private:
    struct TAnswer {
        TOpenFileResult Result;
        std::string FailMessage; // set: the answer is a failure
    };

    std::deque<TAnswer> answers_;
    std::vector<TOpenFileRequest> requests_;
};

} // namespace fw
