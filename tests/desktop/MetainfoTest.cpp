// The AppStream metainfo this build installs: valid, and naming no picture
// at an address that serves none.

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

TEST(MetainfoTest, ValidatesAndNamesNoScreenshotAddress)
{
    const QString metainfo = QStringLiteral(PINVALE_METAINFO);
    QFile file(metainfo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << metainfo.toStdString();
    EXPECT_FALSE(file.readAll().contains("<screenshot")) << "the project publishes no screenshots yet";

    QProcess validate;
    validate.start(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
}
