#pragma once

#include <QDialog>
#include <QHostAddress>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSettings;

namespace netprobe
{

enum class Echo {
    Reply,
    NoReply,     // no answer in time, or the echo could not be sent
    Unavailable, // this process may not send ICMP (no unprivileged ICMP socket, no raw socket)
};

// One ICMP echo request over IPv4 with `dataBytes` bytes of data, waiting `timeoutMs` for its reply.
// Tries an unprivileged ICMP datagram socket first, then a raw socket.
Echo icmpEcho(const QHostAddress& address, int dataBytes, int timeoutMs);

enum class Tcp {
    Connected,
    Refused,  // the host answered that nothing listens on the port
    NoAnswer, // time-out, unreachable network or any other failure
};

Tcp tcpConnect(const QHostAddress& address, quint16 port, int timeoutMs);
Tcp tcpConnect(const QString& hostName, quint16 port, int timeoutMs);

} // namespace netprobe

// The workstation's connection tool: this computer's name, address, system and internet state, the
// lookup of a server computer's address, the reachability test of the server (echo, then a TCP
// connection to the server's port) and, after a successful test, the server written into the
// settings file. What is saved takes effect at the next start.
//
// When this process may not send ICMP, the echo is replaced by a TCP connection attempt to the port:
// a connection or a refusal proves the host answers, a time-out does not.
class TFPropertis : public QDialog
{
    Q_OBJECT
public:
    explicit TFPropertis(QWidget* parent = nullptr);
    ~TFPropertis() override;

    // Handlers. FormShow runs once the form is on screen; the others are the buttons' click handlers.
    void FormShow();
    void B_FindIPClick();
    void B_TestClick();
    void B_OpenFolderClick();
    void B_RemoteSupportClick();

    // After a successful test and the user's Yes: checks the server name, writes the keys, reports.
    void SaveServerSettings();
    // The keys of section Server this form owns: Authentication, ServerName and ServerKind.
    void WriteServerSettings(QSettings& settings) const;

    // The operating system's name and word size, e.g. "Debian GNU/Linux 12 (bookworm) 64-bit".
    static QString GetWindowsVersionText();

    // The host of the internet test (any public web server that answers on port 80).
    QString InternetProbeHost = QStringLiteral("www.example.com");
    quint16 InternetProbePort = 80;
    int InternetTimeoutMs = 2000;
    // The program folder opened by its button: AppFolder (the current folder before start-up sets it).
    QString ProgramFolder;

    // Seams, so that tests choose the settings file, see the folder asked for and pick the echo. Unset:
    // OpenSettingsFile, the desktop's file manager, icmpEcho.
    std::function<std::unique_ptr<QSettings>()> OpenSettings;
    std::function<void(const QString& folder)> OpenFolder;
    std::function<netprobe::Echo(const QHostAddress& address)> SendEcho;

    QLabel* LPCName = nullptr;
    QLabel* LPCIP = nullptr;
    QLabel* LOs = nullptr;
    QLabel* LInternet = nullptr;
    QLineEdit* Cx_Name = nullptr;
    QLineEdit* Cx_IP = nullptr;
    QLineEdit* Cx_Port = nullptr;
    QLineEdit* Cx_ServerName = nullptr;
    QComboBox* Cx_SqlVer = nullptr;
    QListWidget* CxResualt = nullptr;
    QPushButton* B_FindIP = nullptr;
    QPushButton* B_Test = nullptr;
    QPushButton* B_OpenFolder = nullptr;
    QPushButton* B_RemoteSupport = nullptr;
    QPushButton* B_Close = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool m_shown = false;
};
