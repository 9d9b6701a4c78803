#include "support/TestInstallation.h"

#include "core/base/ByteCipher.h"
#include "core/base/UserNames.h"
#include "server/shell/ShellServer.h"
#include "server/shell/Users.h"

namespace {

class FirstUser : public ::testing::TestWithParam<engine::EngineKind> {
protected:
    void SetUp() override
    {
        saved = cipherSettings();
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        server::shell::registerShellServer();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        db = inst->connect(QStringLiteral("Shop_1403"));
    }
    void TearDown() override { setCipherSettings(saved); }

    CipherSettings saved;
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(FirstUser, IsStoredEncipheredWithAHashedPasswordAndSeesEverything)
{
    server::shell::createFirstUser(*db, QStringLiteral("  manager "), QStringLiteral("s3cret"), QStringLiteral("مدیر"));

    const auto rows = db->query(QStringLiteral("SELECT User_code, User_Name, User_Pass, Gw_Code, User_Active, Vi_Acc "
                                               "FROM Users"));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("User_code")).toInt(), 5000);
    const QString stored = rows.value(0, QStringLiteral("User_Name")).toString();
    EXPECT_NE(stored, QStringLiteral("manager"));
    EXPECT_EQ(DecipherUserName(stored), QStringLiteral("manager"));
    EXPECT_FALSE(rows.value(0, QStringLiteral("User_Pass")).toString().contains(QStringLiteral("s3cret")));
    EXPECT_EQ(rows.value(0, QStringLiteral("Gw_Code")).toInt(), 70000);
    EXPECT_EQ(rows.value(0, QStringLiteral("Vi_Acc")).toString(), QStringLiteral("ALL"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM GroupWorks WHERE GW_CODE = 70000")).toInt(), 1);

    EXPECT_TRUE(server::shell::checkUserPassword(*db, stored, QStringLiteral("s3cret")));
    EXPECT_FALSE(server::shell::checkUserPassword(*db, stored, QStringLiteral("s3cret ")));
    EXPECT_FALSE(server::shell::checkUserPassword(*db, EncipherUserName(QStringLiteral("Manager")),
                                                  QStringLiteral("s3cret")));
}

TEST_P(FirstUser, RefusesEmptyNameOrPasswordAndASecondFirstUser)
{
    EXPECT_THROW(server::shell::createFirstUser(*db, QStringLiteral("  "), QStringLiteral("x"), {}),
                 std::invalid_argument);
    EXPECT_THROW(server::shell::createFirstUser(*db, QStringLiteral("a"), QStringLiteral(" "), {}),
                 std::invalid_argument);
    server::shell::createFirstUser(*db, QStringLiteral("a"), QStringLiteral("b"), {});
    EXPECT_ANY_THROW(server::shell::createFirstUser(*db, QStringLiteral("c"), QStringLiteral("d"), {}));
}

OUTLET_ON_ALL_ENGINES(FirstUser);

// Every byte value survives the stored form, the zero byte included (PostgreSQL text refuses U+0000).
TEST(UserNames, StoredFormRoundTripsEveryCipherByte)
{
    const CipherSettings saved = cipherSettings();
    for (quint16 start : {quint16(0), quint16(1234), quint16(65535)}) {
        setCipherSettings({ByteCipherKey{start, 52845, 22719}, {}});
        for (const QString name : {QStringLiteral("admin"), QStringLiteral("user.name@shop_1"),
                                   QStringLiteral("#%*0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")}) {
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
