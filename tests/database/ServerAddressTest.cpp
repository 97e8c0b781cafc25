#include "core/ServerLocation.h"
#include "database/ServerAddress.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

struct AddressCase {
    const char* name;
    const char* typed;
    const char* shown;    // uri(); "" when refused
    const char* host;
    int port;
    const char* user;
    const char* database;
    const char* password;
    const char* options;  // connectOptions()
};

class ServerAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddresses, ParseIntoTheConnectionAndShowWithoutThePassword) {
    const AddressCase& c = GetParam();
    QString why;
    const auto address = ServerAddress::parse(QString::fromUtf8(c.typed), &why);
    if (*c.shown == '\0') {
        EXPECT_FALSE(address.has_value());
        EXPECT_FALSE(why.isEmpty());
        EXPECT_FALSE(why.contains(QLatin1String("s3cret"))) << why.toStdString();
        return;
    }
    ASSERT_TRUE(address.has_value()) << why.toStdString();
    EXPECT_EQ(address->uri(), QString::fromUtf8(c.shown));
    EXPECT_EQ(address->host(), QString::fromUtf8(c.host));
    EXPECT_EQ(address->port(), c.port);
    EXPECT_EQ(address->user(), QString::fromUtf8(c.user));
    EXPECT_EQ(address->databaseName(), QString::fromUtf8(c.database));
    EXPECT_EQ(address->password(), QString::fromUtf8(c.password));
    EXPECT_EQ(address->connectOptions(), QString::fromUtf8(c.options));
    EXPECT_EQ(ServerAddress::parse(address->uri())->uri(), address->uri()) << "the shown form reads back the same";
}

INSTANTIATE_TEST_SUITE_P(
    Typed, ServerAddresses,
    ::testing::Values(
        AddressCase{"Whole", "postgresql://orvik@labserver:5432/orvik", "postgresql://orvik@labserver:5432/orvik",
                    "labserver", 5432, "orvik", "orvik", "", ""},
        AddressCase{"PasswordLeftOut", " postgres://tech:s3cret@10.0.0.5/lab ", "postgresql://tech@10.0.0.5/lab",
                    "10.0.0.5", -1, "tech", "lab", "s3cret", ""},
        AddressCase{"PasswordOption", "postgresql://tech@h/lab?password=s3cret&sslmode=require",
                    "postgresql://tech@h/lab?sslmode=require", "h", -1, "tech", "lab", "s3cret", "sslmode='require'"},
        AddressCase{"SocketFolder", "postgresql://tech@/lab?host=/run/postgresql",
                    "postgresql://tech@/lab?host=/run/postgresql", "/run/postgresql", -1, "tech", "lab", "", ""},
        AddressCase{"EncodedUser", "postgresql://o%27brien@h/lab", "postgresql://o'brien@h/lab", "h", -1, "o'brien",
                    "lab", "", ""},
        AddressCase{"NoDatabase", "postgresql://tech:s3cret@h:5432", "", "", 0, "", "", "", ""},
        AddressCase{"SlashInDatabase", "postgresql://h/lab/more", "", "", 0, "", "", "", ""},
        AddressCase{"BadPort", "postgresql://h:99999/lab", "", "", 0, "", "", "", ""},
        AddressCase{"SemicolonInOption", "postgresql://h/lab?sslmode=require;host=evil", "", "", 0, "", "", "", ""},
        AddressCase{"BadOptionName", "postgresql://h/lab?ssl%20mode=x", "", "", 0, "", "", "", ""},
        AddressCase{"NotAnAddress", "C:/Lab/OrvikDB.mdb", "", "", 0, "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServerAddresses, OptionValuesAreQuotedForTheClientLibrary) {
    const auto address = ServerAddress::parse(QStringLiteral("postgresql://h/lab?application_name=desk%202%27s"));
    ASSERT_TRUE(address.has_value());
    EXPECT_EQ(address->connectOptions(), QStringLiteral("application_name='desk 2\\'s'"));
}

TEST(ServerLocations, OnlyTheTwoSchemesNameAServer) {
    EXPECT_TRUE(isServerLocation(QStringLiteral(" PostgreSQL://h/lab")));
    EXPECT_TRUE(isServerLocation(QStringLiteral("postgres://h/lab")));
    EXPECT_FALSE(isServerLocation(QStringLiteral("postgresql.mdb")));
    EXPECT_FALSE(isServerLocation(QStringLiteral("/home/lab/postgresql://x.mdb")));
}

} // namespace
} // namespace orvik
