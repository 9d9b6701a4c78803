#pragma once

// A main form on a test workstation: its login, rights, clock and program ending driven by the test,
// and the forms other subsystems would register replaced by small fakes.

#include "core/TestWorkstation.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"
#include "shell/UMain.h"

#include <QCloseEvent>
#include <QDialog>
#include <QSet>
#include <QTimer>

#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testsupport
{

// An idle clock the test sets.
class FakeIdleClock : public IdleClock
{
public:
    explicit FakeIdleClock(quint32* seconds) : m_seconds(seconds) {}
    quint32 idleSeconds() const override { return *m_seconds; }

private:
    quint32* m_seconds;
};

// An MDI form that may refuse to close, as a form with unsaved work does.
class RefusingForm : public QWidget
{
public:
    explicit RefusingForm(QWidget* owner, bool refuse) : QWidget(owner), refuseClose(refuse) {}
    bool refuseClose;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (refuseClose)
            e->ignore();
        else
            e->accept();
    }
};

// A registered dialog that records the page properties it was opened with and closes at once.
struct RecordedDialog {
    QString className;
    QVariantMap properties;
};

class MainFormFixture
{
public:
    explicit MainFormFixture(engine::EngineKind kind = engine::EngineKind::Sqlite) : ws(kind)
    {
        AppFolder = ws.appFolder;
        EditionName = QStringLiteral("outlet");
        CoOptions = CompanyOptions{};
        LastDateOfRunApp = QDateTime();
        ActiveYearCloseFlags = {};
        FormWidthClass = 600;
        FormHeightClass = 400;
    }

    ~MainFormFixture()
    {
        form.reset();
        for (const QString& name : m_registered)
            UnregisterForm(name);
        FDM1 = nullptr;
        FDM0 = nullptr;
        fdm1.reset();
        fdm0.reset();
        CoOptions = CompanyOptions{};
        ActiveYearCloseFlags = {};
        LastDateOfRunApp = QDateTime();
    }

    // A company with one fiscal year whose database exists, made active.
    void addActiveCompany()
    {
        const int co = ws.addCompany(QStringLiteral("فروشگاه نمونه"));
        const int year = ws.addYear(co, 1403, QStringLiteral("Shop_1403"));
        ws.setActive(co, year, year, year);
    }

    // FDM0 of the workstation (DataModuleCreate run).
    void createFDM0()
    {
        fdm0 = ws.createFDM0();
        FDM0 = fdm0.get();
        LastDateOfRunApp = QDateTime(); // the start-up read it; the tests that check the clock set it
        LastManBakupDate = QDateTime();
    }

    // FDM1 connected to the active year's database without the whole connect sequence.
    void connectFDM1(bool editable = true)
    {
        fdm1 = std::make_unique<TFDM1>();
        fdm1->MSConnection1->setEngine(&ws.inst->engine());
        fdm1->MSConnection1->setDatabase(QStringLiteral("Shop_1403"));
        fdm1->MSConnection1->connect();
        fdm1->YearIsEditable = editable;
        FDM1 = fdm1.get();
    }

    MainFormServices services()
    {
        MainFormServices s;
        s.runLogin = [this](QWidget*, int clientWidth) {
            logins << clientWidth;
            yearConnectedAtLogin << (FDM1 && FDM1->MSConnection1->connected());
            return loginSucceeds;
        };
        s.hasRight = [this](ShellRight r) { return rights.contains(int(r)); };
        s.terminate = [this] { ++terminated; };
        s.now = [this] { return now; };
        s.startProgram = [this](const QString& file) {
            started << file;
            return true;
        };
        return s;
    }

    TMainForm& createForm()
    {
        form = std::make_unique<TMainForm>(services(), std::make_unique<FakeIdleClock>(&idleSeconds));
        form->resize(1200, 800);
        form->FormResize();
        return *form;
    }

    // Registers a dialog under the component name; its object name is the instance name.
    void registerDialog(const QString& className)
    {
        RegisterFormClass(className, [this, className](QWidget* owner) -> QWidget* {
            auto* d = new QDialog(owner);
            d->setObjectName(className.mid(1));
            ++created[className];
            return d;
        });
        m_registered << className;
    }

    // Answers the next dialog with `result`, recording its instance name and page properties.
    void recordNextDialog(int result = QDialog::Accepted)
    {
        dialogs.answer([this, result](QDialog& d) {
            RecordedDialog r{d.objectName(), {}};
            for (const QByteArray& name : d.dynamicPropertyNames())
                r.properties.insert(QString::fromLatin1(name), d.property(name));
            opened.push_back(r);
            return result;
        });
    }

    // Registers an MDI form; `refuse` makes its copies refuse to close.
    void registerMdiForm(const QString& className, bool refuse = false)
    {
        RegisterFormClass(className, [this, className, refuse](QWidget* owner) -> QWidget* {
            ++created[className];
            return new RefusingForm(owner, refuse);
        });
        m_registered << className;
    }

    void registerOperation(const QString& name, FormOperation op)
    {
        RegisterFormOperation(name, std::move(op));
        m_registered << name;
    }

    QStringList texts() const { return TestWorkstation::texts(dialogs); }

    TestWorkstation ws;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFDM0> fdm0;
    std::unique_ptr<TFDM1> fdm1;
    std::unique_ptr<TMainForm> form;

    bool loginSucceeds = true;
    QList<int> logins;
    QList<bool> yearConnectedAtLogin;
    QSet<int> rights;
    int terminated = 0;
    QDateTime now = QDateTime::currentDateTime();
    quint32 idleSeconds = 0;
    QStringList started;
    QHash<QString, int> created;
    std::vector<RecordedDialog> opened;

private:
    QStringList m_registered;
};

} // namespace testsupport
