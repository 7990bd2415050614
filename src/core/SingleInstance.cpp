#include "SingleInstance.h"

#include "PrivateFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace {
const QByteArray ActivateRequest = "activate\n";
}

TSingleInstance::TSingleInstance(const QString& folder, QObject* parent) : QObject(parent), FFolder(folder) {}

TSingleInstance::~TSingleInstance() {
    if (FServer)
        FServer->close();
    if (FLock)
        FLock->unlock();
}

QString TSingleInstance::LockFileName() const { return QDir(FFolder).filePath(QStringLiteral("Tavlo.lock")); }

// The socket lies in the temporary folder under a name made from the data
// folder: the folder's own path may be too long for a socket's name.
QString TSingleInstance::ServerName() const {
    const QByteArray folder = QDir(FFolder).absolutePath().toUtf8();
    return QStringLiteral("Tavlo-") +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24));
}

bool TSingleInstance::Claim(int waitMs) {
    MakePrivateFolder(FFolder);
    FLock = std::make_unique<QLockFile>(LockFileName());
    // A running copy's lock never grows stale by age; only a lock whose
    // process is gone is taken over.
    FLock->setStaleLockTime(0);
    if (FLock->tryLock(0)) {
        QFile::setPermissions(LockFileName(), PrivateFilePermissions);
        FServer = new QLocalServer(this);
        FServer->setSocketOptions(QLocalServer::UserAccessOption);
        // A socket left by a copy that was killed is in the way.
        QLocalServer::removeServer(ServerName());
        connect(FServer, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = FServer->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    if (socket->readAll().contains(ActivateRequest.trimmed()))
                        Activate();
                });
            }
        });
        // Without the socket this is still the only copy; a later start
        // then ends without bringing it to the front.
        FServer->listen(ServerName());
        return true;
    }
    const QLockFile::LockError error = FLock->error();
    FLock.reset();
    // A folder that cannot take the lock is the start-up's own matter: it
    // goes on and says what is wrong with the folder.
    if (error != QLockFile::LockFailedError)
        return true;
    QElapsedTimer waited;
    waited.start();
    // The running copy may be starting still: it listens once it has
    // taken the lock.
    do {
        QLocalSocket socket;
        socket.connectToServer(ServerName());
        if (socket.waitForConnected(500)) {
            socket.write(ActivateRequest);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return false;
        }
        QThread::msleep(100);
    } while (waited.elapsed() < waitMs);
    return false;
}

void TSingleInstance::SetOnActivate(std::function<void()> handler) {
    FOnActivate = std::move(handler);
    if (FPending && FOnActivate) {
        FPending = false;
        FOnActivate();
    }
}

void TSingleInstance::Activate() {
    if (FOnActivate)
        FOnActivate();
    else
        FPending = true;
}
