#include "UDM1.h"

TFDM1::TFDM1(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FDM1"));
    MSConnection1 = new TMSConnection(this);
    MSConnection1->setObjectName(QStringLiteral("MSConnection1"));
    TmpQuery = new TMSQuery(*MSConnection1, this);
    TmpQuery->setObjectName(QStringLiteral("TmpQuery"));
    SP_Temp = new TMSStoredProc(*MSConnection1, this);
    SP_Temp->setObjectName(QStringLiteral("SP_Temp"));
}

TFDM1::~TFDM1() = default;
