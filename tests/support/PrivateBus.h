#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <fstream>

// A dbus-daemon of the test's own, with no services to start on demand (a call to a missing name
// fails rather than starting the desktop's own), and open to every user so that a test can call
// in as another one. Ends with the test.
class PrivateBus {
public:
    PrivateBus()
    {
        // Another user reaches the socket in here.
        QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                  | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        const QString config = folder_.filePath(QStringLiteral("bus.conf"));
        std::ofstream(config.toStdString())
            << "<busconfig><type>session</type><listen>unix:dir=" << folder_.path().toStdString()
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/>"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
               "</policy></busconfig>\n";
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config,
                                                      QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }

    // Empty when the daemon did not start.
    const QString& Address() const { return address_; }
    QString Folder() const { return folder_.path(); }

private:
    // Named here: the default template takes the application's name, whose spaces a bus address
    // cannot hold.
    QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/quilbra-bus-XXXXXX")};
    QProcess daemon_;
    QString address_;
};
