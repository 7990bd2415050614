#pragma once
// One running copy of the program per user: two copies on the same
// databases would each overwrite what the other wrote. The first copy
// holds a lock file in the user's data folder and listens on a local
// socket; a second start finds the lock held, asks the running copy to
// come to the front and ends by itself, without a window of its own.
//
// The lock names the process that holds it: a copy that was killed
// leaves the file behind, and the next start sees that its process is
// gone and takes the lock over.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // `folder`: where the lock lies (the user's data folder).
    explicit TSingleInstance(const QString& folder, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when this is the only copy: the lock is taken and the copy
    // listens for later starts. False when another copy runs; that copy
    // has then been asked to come to the front (as far as it answered
    // within `waitMs`).
    bool Claim(int waitMs = 5000);

    // Called when a later start asks this copy to come to the front; a
    // request before it is set is kept and handed over when it is.
    void SetOnActivate(std::function<void()> handler);

    QString LockFileName() const;
    QString ServerName() const;

private:
    void Activate();
    QString FFolder;
    std::unique_ptr<QLockFile> FLock;
    QLocalServer* FServer = nullptr;
    std::function<void()> FOnActivate;
    bool FPending = false;
};
