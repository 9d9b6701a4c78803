#pragma once

// The stock service's fixture with a form connection on its year and two users: 6001 sees every
// warehouse, 6002 only warehouse 101. The stock report forms' tests build on it.

#include "server/stock/StockFixture.h"

#include "core/data/TMSConnection.h"

class StockFormsFixture : public StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (HasFatalFailure())
            return;
        conn.setEngine(&inst->engine());
        conn.setDatabase(QStringLiteral("Shop_1403"));
        conn.connect();
        db->exec(QStringLiteral(R"sql(INSERT INTO Users (User_code, User_Name, Vi_Anbar)
                                      VALUES (6001, 'u1', 'ALL'), (6002, 'u2', '101'))sql"));
    }
    // Shows a form as the program would, at a size that fits the main form.
    template <typename F> std::unique_ptr<F> shown(std::unique_ptr<F> f)
    {
        f->resize(1300, 700);
        f->show();
        return f;
    }

    TMSConnection conn;
};
