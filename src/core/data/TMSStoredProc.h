#pragma once

#include "TMSDataSet.h"

#include "server/engine/Connection.h"

// A call of a registered stored procedure: parameters in, RETURN_VALUE and output parameters out, and
// the first result set as the dataset's rows (the others through resultSets()).
//
// Parameter names may carry the server's '@' and compare case-insensitively. paramByName reads
// RETURN_VALUE, then the outputs of the last call, then the value given; a name that is none of these
// reads null (procedures declare no parameter list to check it against). Changing the procedure name
// clears the parameters and the results, as choosing another procedure re-reads its parameter list.
class TMSStoredProc : public TMSDataSet
{
    Q_OBJECT
public:
    explicit TMSStoredProc(QObject* parent = nullptr);
    explicit TMSStoredProc(TMSConnection& connection, QObject* parent = nullptr);
    ~TMSStoredProc() override;

    // "usp_Name", "dbo.usp_Name;1" and "[dbo].[usp_Name]" name the same procedure.
    void setStoredProcName(const QString& name);
    const QString& storedProcName() const { return m_name; }

    void setParam(const QString& name, const QVariant& value);
    void clearParams();
    FieldValue paramByName(const QString& name) const;

    // Calls the procedure (one transaction, undone whole when it fails or refuses). The dataset is open
    // on the first result set when the procedure returned one, closed otherwise.
    void execProc();
    // True once a call completed; the results stay after close(), until the next call or procedure.
    bool executed() const { return m_executed; }
    int returnValue() const { return m_result.returnValue; }
    QVariant output(const QString& name) const;
    const QVariantMap& outputs() const { return m_result.outputs; }
    const QVector<engine::ResultSet>& resultSets() const { return m_result.resultSets; }

private:
    QString m_name;
    engine::Params m_params; // keyed by parameterKey()
    engine::ProcResult m_result;
    bool m_executed = false;
};
