#pragma once

// The trial balance: every account of one chosen level with its debit and credit turnover over a range
// and the balance the turnover leaves. Enter on a row opens the period trial balance of its level.

#include "LevelTrialFrame.h"

#include "server/engine/Connection.h"

namespace finreports
{

class TFTarazAzmayesh : public TLevelTrialFrame
{
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
public:
    TFTarazAzmayesh(TMSConnection* connection, const QString& userCode, QWidget* owner);

    // The date panel as this form opens it: the range labels emptied, the state choice kept.
    void OpenDatePanel() override;
    void LevelListClosed() override;
    // The values the computation sends.
    engine::Params computeParams() const;

    // The level's caption prefix.
    static QString captionPrefix(int level);

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void preparePrint(report::TemplatePrintJob& job) override;
};

} // namespace finreports
