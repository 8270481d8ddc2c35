// A second launch of a program hands its file to the copy that runs already: over a local
// socket beside the single-copy lock in the user's runtime folder.
#pragma once

#include <QObject>
#include <string>

class QLocalServer;

namespace trwk {

// "<runtimeFolder><programName>.socket"; empty without a runtime folder.
std::string HandOverSocketPath(const std::string& runtimeFolder, const std::string& programName);

// Asks the copy that listens on socketPath to open the file at path (an absolute path; empty
// to come to the front only). True once that copy has taken the request; false when none
// answers within timeoutMs.
bool HandOverToRunningCopy(const std::string& socketPath, const std::string& path,
                           int timeoutMs = 5000);

// The running copy's end: listens on the socket and tells of each request it takes.
class HandOverListener : public QObject {
    Q_OBJECT

public:
    explicit HandOverListener(QObject* parent = nullptr);
    ~HandOverListener() override;

    // Listens on socketPath for the user alone, replacing a socket a copy that ended left
    // behind (the caller holds the single-copy lock, so no live copy owns it). False when
    // it cannot listen; then second launches find no one to hand over to.
    bool Listen(const std::string& socketPath);

signals:
    // A second launch asked for the file at path (empty: only to come to the front).
    void fileHandedOver(const std::string& path);

private:
    void TakeConnection();

    QLocalServer* server = nullptr;
};

}  // namespace trwk
