#include "support/TestInstallation.h"

#include "base/ByteCipher.h"
#include "base/UserNames.h"
#include "server/shell/ShellServer.h"
#include "server/shell/Users.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

class FirstUser : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        saved = cipherSettings();
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        server::shell::registerShellServer();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
    }
    void TearDown() override { setCipherSettings(saved); }

    CipherSettings saved;
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(FirstUser, IsStoredEncipheredWithAHashedPasswordAndSeesEverything)
{
    server::shell::createFirstUser(*db, u"  manager "_s, u"s3cret"_s, u"مدیر"_s);

    const auto rows = db->query(uR"sql(
        SELECT User_code, User_Name, User_Pass, Gw_Code, User_Active, Vi_Acc
        FROM Users)sql"_s);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, u"User_code"_s).toInt(), 5000);
    const QString stored = rows.value(0, u"User_Name"_s).toString();
    EXPECT_NE(stored, u"manager"_s);
    EXPECT_EQ(DecipherUserName(stored), u"manager"_s);
    EXPECT_FALSE(rows.value(0, u"User_Pass"_s).toString().contains(u"s3cret"_s));
    EXPECT_EQ(rows.value(0, u"Gw_Code"_s).toInt(), 70000);
    EXPECT_EQ(rows.value(0, u"Vi_Acc"_s).toString(), u"ALL"_s);
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM GroupWorks WHERE GW_CODE = 70000)sql"_s).toInt(), 1);

    EXPECT_TRUE(server::shell::checkUserPassword(*db, stored, u"s3cret"_s));
    EXPECT_FALSE(server::shell::checkUserPassword(*db, stored, u"s3cret "_s));
    EXPECT_FALSE(server::shell::checkUserPassword(*db, EncipherUserName(u"Manager"_s), u"s3cret"_s));
}

TEST_P(FirstUser, RefusesEmptyNameOrPasswordAndASecondFirstUser)
{
    EXPECT_THROW(server::shell::createFirstUser(*db, u"  "_s, u"x"_s, {}), std::invalid_argument);
    EXPECT_THROW(server::shell::createFirstUser(*db, u"a"_s, u" "_s, {}), std::invalid_argument);
    server::shell::createFirstUser(*db, u"a"_s, u"b"_s, {});
    EXPECT_ANY_THROW(server::shell::createFirstUser(*db, u"c"_s, u"d"_s, {}));
}

OUTLET_ON_ALL_ENGINES(FirstUser);

// Every byte value survives the stored form, the zero byte included (PostgreSQL text refuses U+0000).
TEST(UserNames, StoredFormRoundTripsEveryCipherByte)
{
    const CipherSettings saved = cipherSettings();
    for (quint16 start : {quint16(0), quint16(1234), quint16(65535)}) {
        setCipherSettings({ByteCipherKey{start, 52845, 22719}, {}});
        for (const QString& name :
             {u"admin"_s, u"user.name@shop_1"_s, u"#%*0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s}) {
            const QString stored = EncipherUserName(name);
            EXPECT_FALSE(stored.contains(QChar(0)));
            EXPECT_EQ(DecipherUserName(stored), name);
        }
    }
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(ToAnsiBytes(FromAnsiBytes(all)), all); // the code page maps every byte
    setCipherSettings(saved);
}

} // namespace
