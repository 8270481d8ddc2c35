/*
 * Passes a file path from a second launch to the copy already running, over a local socket. The
 * launch connects, writes the path and waits for a one-byte answer; the listener in the running
 * copy reads the path, answers, closes the connection and emits fileHandedOver. Both ends must use
 * the same socket path and the same form of request.
 */
#include "ui/shell/hand_over.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace trwk {

namespace {

// A request is the path's bytes behind their count (QDataStream's form of a QByteArray);
// the answer is one byte.
constexpr char kTaken = 'y';
// Longer than any path the system opens; a longer request is not read.
constexpr quint32 kMaxRequest = 1 << 16;
constexpr int kRequestMs = 5000;

}  // namespace

std::string HandOverSocketPath(const std::string& runtimeFolder, const std::string& programName)
{
    if (runtimeFolder.empty()) return std::string();
    std::string folder = runtimeFolder;
    if (folder.back() != '/') folder += '/';
    return folder + programName + ".socket";
}

bool HandOverToRunningCopy(const std::string& socketPath, const std::string& path, int timeoutMs)
{
    if (socketPath.empty()) return false;
    // One deadline covers connecting, writing and the answer: when connecting takes 2000 of 5000
    // ms, 3000 remain for the rest.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) return false;
    QByteArray request;
    QDataStream stream(&request, QIODevice::WriteOnly);
    stream << QByteArray(path.data(), static_cast<qsizetype>(path.size()));
    socket.write(request);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

HandOverListener::HandOverListener(QObject* parent) : QObject(parent) {}

HandOverListener::~HandOverListener() = default;

bool HandOverListener::Listen(const std::string& socketPath)
{
    if (socketPath.empty()) return false;
    delete server;
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QString::fromStdString(socketPath);
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        delete server;
        server = nullptr;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &HandOverListener::TakeConnection);
    return true;
}

void HandOverListener::TakeConnection()
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A connection that never completes its request is dropped.
        QTimer::singleShot(kRequestMs, socket, [socket] { socket->abort(); });
        // The bytes can arrive in pieces, so this may run several times for one request, each time
        // reading it again from its start.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            quint32 size = 0;
            in >> size;
            // The count is checked alone first, so an oversized request is dropped without waiting
            // for its bytes. 0xffffffff is QDataStream's mark for a null QByteArray, not a length.
            if (in.status() == QDataStream::Ok && size > kMaxRequest && size != 0xffffffffu) {
                socket->abort();
                return;
            }
            // Puts the count back, because reading the QByteArray needs it again.
            in.rollbackTransaction();
            in.startTransaction();
            QByteArray path;
            in >> path;
            if (!in.commitTransaction()) return;  // the rest is still on its way
            // No further readyRead reaches the listener, so a connection emits one path at most.
            // The answer goes out before the signal, whose handler may take longer than the launch
            // waits.
            socket->disconnect(this);
            socket->putChar(kTaken);
            socket->flush();
            socket->disconnectFromServer();
            emit fileHandedOver(path.toStdString());
        });
    }
}

}  // namespace trwk
