// Another start of the program, as the single-instance tests need one in a process of its own.
//   quilbra_instance_peer hold FOLDER obey|ignore   claim the instance in FOLDER and report
//                                                   requests on stdout; obey ends on an exit request
//   quilbra_instance_peer send SOCKET show|exit     write one request to SOCKET as it is, without
//                                                   checking who listens there
#include "platform/InstanceMessage.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QLocalSocket>

#include <cstdio>
#include <cstring>

namespace {

void Report(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

int Hold(const QString& folder, bool obey)
{
    SingleInstance instance(folder);
    if (!instance.Claim() || !instance.IsListening())
        return 3;
    QObject::connect(&instance, &SingleInstance::ShowRequested, [] { Report("show-request"); });
    QObject::connect(&instance, &SingleInstance::ExitRequested, [obey] {
        Report("exit-request");
        if (obey)
            QCoreApplication::quit();
    });
    Report("listening");
    return QCoreApplication::exec();
}

int Send(const QString& socketPath, InstanceRequest request)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(1000))
        return 4;
    const InstanceMessageBytes bytes = EncodeInstanceMessage(MakeInstanceMessage(request));
    socket.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return socket.waitForBytesWritten(1000) ? 0 : 5;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString target = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "hold") == 0)
        return Hold(target, std::strcmp(argv[3], "obey") == 0);
    if (std::strcmp(argv[1], "send") == 0)
        return Send(target, std::strcmp(argv[3], "exit") == 0 ? InstanceRequest::Exit : InstanceRequest::Show);
    return 2;
}
