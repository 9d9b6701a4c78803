#pragma once

#include "TMSConnection.h"
#include "TMSQuery.h"

#include <QObject>
#include <array>

// The nine shared goods lists of the year connection, one row per goods item and warehouse, filtered on
// the server by the goods visibility of a user code (bound, never spliced). Their statements are built
// once, for the business kind of the run; a form only sets a list's inputs and opens it.
//
// Choosing the warehouse: chooseWarehouse(list, code) for one warehouse (rows ordered by name), or with
// an empty code for all of them (ordered by warehouse and goods code). Both set the visibility user code
// to the logged-in user's (UserKalaVisibility); a counter-sale form then calls setVisibilityUser(list,
// "ALL") to list every item. The warehouse and the visibility code are bound parameters; the fragments
// switched into the statement are fixed texts of the program.
class TItemLists : public QObject
{
public:
    TItemLists(TMSConnection& connection, int businessKind, QObject* parent = nullptr);
    ~TItemLists() override;

    // Re-opens the open ones of eight lists (all but MSKalaProMavad) with the warehouse each had; a closed
    // list stays closed. The first failure ends it (the lists after it keep their state) and propagates.
    void RefreshMsKalaInFDM1();
    // Brings one goods item's rows up to date in every open list after it was created, changed or
    // deleted, without reading the lists again: its rows are read with the list's own statement and
    // inputs, narrowed to the item.
    void RefreshItem(const QString& kCode);

    // Closes the list and sets its inputs for one warehouse (`aCode` not empty: GI_Condition and Filter
    // are switched off) or for all warehouses (`aCode` empty: GI_Condition and Filter keep their state).
    void chooseWarehouse(TMSQuery* list, const QString& aCode);
    // MsqTransKala: source and destination warehouses; GI_Condition and Filter are switched off.
    void chooseTransfer(const QString& sCode, const QString& dCode);
    // The user code whose Vi_Kala list filters the list; "ALL" lists every item.
    void setVisibilityUser(TMSQuery* list, const QString& viKCode);
    // The outlet request's filter: only rows with stock.
    static void setOnlyInStock(TMSQuery* list, bool on);
    // The chosen warehouse of a list; empty for all warehouses or none chosen yet.
    static QString chosenWarehouse(const TMSQuery* list);

    int businessKind() const { return m_businessKind; }
    // The company's display-code and display-name kinds the lists show ("AC"/"UC"/"FC"/"BC",
    // "KN"/"FN"); bound at each opening.
    QString WhichKalaCode = QStringLiteral("AC");
    QString WhichKalaName = QStringLiteral("KN");

    TMSQuery* MsKalaExits = nullptr;
    TMSQuery* MsKalaExistsForEdit = nullptr;
    TMSQuery* MsKalaExistsForFZ = nullptr;
    TMSQuery* MsKalaExistsForEditFZ = nullptr;
    TMSQuery* MsKalaExistsToGhabz = nullptr;
    TMSQuery* MsKalaExistsForEditGhabz = nullptr;
    TMSQuery* MSKalaProMavad = nullptr;
    TMSQuery* MsTrans_MC = nullptr;
    TMSQuery* MsqTransKala = nullptr;

    // Every list, in the order of server::goods::ItemList.
    std::array<TMSQuery*, 9> lists() const;

    // Opens a list with the display kinds bound and the statement of the connection's engine (the
    // lists' statements differ in one function name between the engines): callers open through it.
    void openList(TMSQuery* list);

private:
    void BuildItemListQueries();
    engine::EngineKind engineKind() const;

    TMSConnection& m_connection;
    int m_businessKind;
    // The statement of each list for SQLite and for PostgreSQL, built once.
    std::array<std::array<QString, 2>, 9> m_statements;
};
