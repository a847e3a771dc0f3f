// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/store_location.h"
#include "store/store_check.h"
#include "tests/install/install_layout.h"
#include "tests/safety/fault_support.h"
#include "tests/support/failure_of.h"
#include "tests/support/named_case.h"
#include "tests/support/temp_store.h"
#include "values/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace hk::test {
namespace {

// Tests which folder the program takes its diary store from, and what it creates on the way. Each
// row of the first table sets up an install tree, lets the choice run once and compares folders
// and bytes with those before. Further tests cover a folder that cannot be made, the places
// derived from the program's folder, a diary folder chosen by the user, and the reading of
// XDG_DATA_HOME and HOME.
enum class Chosen { ProgramFolder, DiaryFolder };

// One starting situation and its expected outcome: the first four flags say what is set up, the
// last two fields what must result.
struct FolderCase {
    const char* name;
    bool storeBesideProgram;
    bool diaryStore;
    bool installedTemplate;
    bool readOnlyPrefix;
    Chosen chosen;
    bool seeded; // the diary folder was made and given the template
};

class StoreFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(StoreFolder, FollowsTheRuleAndNeverWritesUnderThePrefix) {
    const FolderCase& row = GetParam();
    InstallLayout layout;
    if (row.storeBesideProgram)
        layout.putStore(layout.programFolder(), QStringLiteral("portable"));
    if (row.diaryStore)
        layout.putStore(layout.diaryFolder(), QStringLiteral("diary"));
    if (row.installedTemplate)
        layout.installTemplate();
    // Taken after the stores and template are in place, so only the choice itself can make a
    // difference.
    const QStringList prefixBefore = layout.prefixSnapshot();
    // Empty when the row has no diary yet.
    const QByteArray diaryBefore = bytesOf(QDir(layout.diaryFolder()).filePath("kztorvan.nx1"));

    QString chosen;
    {
        // The protection ends with this block, before the results are examined.
        std::unique_ptr<WriteProtected> readOnly;
        if (row.readOnlyPrefix)
            readOnly = std::make_unique<WriteProtected>(layout.places().templateStore());
        chosen = chooseStoreFolder(layout.places());
    }

    EXPECT_EQ(chosen, row.chosen == Chosen::ProgramFolder ? layout.programFolder() : layout.diaryFolder());
    EXPECT_EQ(layout.prefixSnapshot(), prefixBefore);
    const QString diaryStore = QDir(layout.diaryFolder()).filePath("kztorvan.nx1");
    if (row.seeded) {
        // Byte for byte the template, without the marker rows that putStore adds.
        EXPECT_EQ(bytesOf(diaryStore), bytesOf(TempStore::suppliedStorePath()));
        EXPECT_NO_THROW(verifyStore(diaryStore));
        // Hidden entries are included, so a temporary file with a leading dot would be found too.
        EXPECT_EQ(
            QDir(layout.diaryFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"kztorvan.nx1"})
            << "no temporary file is left";
        // Masks out the read bits of group and others; none of them may remain set.
        EXPECT_EQ(QFileInfo(layout.diaryFolder()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                  QFileDevice::Permissions())
            << "the diary folder is the user's alone";
    } else {
        // Where there was no diary before, both sides are empty and the file must still be
        // missing.
        EXPECT_EQ(bytesOf(diaryStore), diaryBefore) << "an existing diary is never replaced";
    }
    // Of the rows below, this concerns no_store_anywhere alone.
    if (!row.diaryStore && !row.seeded) {
        EXPECT_FALSE(QFileInfo::exists(layout.diaryFolder())) << "no folder is made for nothing";
    }
}

// The rows give the order of preference. A store beside the program wins even over a diary and a
// template; then comes an existing diary; then the template seeds a new one. With none of them,
// the program's folder is returned and nothing is made. The read-only row shows that seeding needs
// no write access to the template.
INSTANTIATE_TEST_SUITE_P(
    Folders, StoreFolder,
    testing::Values(
        FolderCase{"store_beside_the_program", true, true, true, false, Chosen::ProgramFolder, false},
        FolderCase{"diary_already_made", false, true, true, false, Chosen::DiaryFolder, false},
        FolderCase{"first_start_seeds_the_diary", false, false, true, false, Chosen::DiaryFolder, true},
        FolderCase{"diary_without_template", false, true, false, false, Chosen::DiaryFolder, false},
        FolderCase{"no_store_anywhere", false, false, false, false, Chosen::ProgramFolder, false},
        FolderCase{"read_only_prefix", false, false, true, true, Chosen::DiaryFolder, true}),
    CaseName());

TEST(StoreFolder, ADiaryFolderThatCannotBeMadeFailsNamingIt) {
    InstallLayout layout;
    layout.installTemplate();
    // Only .local is made as a folder, so the failure comes one level further down.
    QDir().mkpath(QDir(layout.home()).filePath(".local"));
    QFile blocker(QDir(layout.home()).filePath(".local/share"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // The diary folder would be .local/share/hokomichi, but the message names .local/share, the
    // part that stands in the way.
    const QString message = failureOf([&] { chooseStoreFolder(layout.places()); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("データフォルダ \"%1\" を作れません")
                                       .arg(QDir(layout.home()).filePath(".local/share"))))
        << message.toStdString();
}

TEST(StoreFolder, TheShareFolderLiesBesideTheProgramsFolderAndTheTemplateInItsOwn) {
    InstallLayout layout;
    const StorePlaces places = layout.places();
    EXPECT_EQ(places.shareFolder, layout.shareFolder());
    EXPECT_EQ(places.templateStore(), QDir(layout.shareFolder()).filePath("template/kztorvan.nx1"));
    // A portable program has no share folder to seed from, told by an empty path.
    EXPECT_EQ(StorePlaces::portable(layout.programFolder()).templateStore(), QString());
}

// An install never writes into the diary folder, whatever its prefix.
TEST(StoreFolder, WithThePrefixInTheHomeTheShareFolderIsApartFromTheDiaryFolder) {
    // Only paths are computed here, so /home/me need not exist.
    QProcessEnvironment environment;
    environment.insert("HOME", "/home/me");
    const StorePlaces places = StorePlaces::ofProgram("/home/me/.local/bin", environment);
    EXPECT_EQ(places.diaryFolder, "/home/me/.local/share/hokomichi");
    // The added slash makes this a comparison of whole folder names. Without it,
    // /home/me/.local/share/hokomichi-program would seem to lie inside
    // /home/me/.local/share/hokomichi.
    EXPECT_FALSE((places.shareFolder + '/').startsWith(places.diaryFolder + '/'))
        << places.shareFolder.toStdString();
    // The other direction matters as well: the diary must not lie inside the installed files.
    EXPECT_FALSE((places.diaryFolder + '/').startsWith(places.shareFolder + '/'))
        << places.shareFolder.toStdString();
}

TEST(StoreFolder, AChosenDiaryFolderIsUsedInPlaceOfTheOthersAndSeededOnce) {
    InstallLayout layout;
    layout.installTemplate();
    // Both stores that would otherwise be preferred are present, so the chosen folder has to win
    // against them.
    layout.putStore(layout.programFolder(), QStringLiteral("portable"));
    layout.putStore(layout.diaryFolder(), QStringLiteral("diary"));
    const QString chosen = QDir(layout.home()).filePath("second");
    const StorePlaces places = layout.places().withDiaryFolder(chosen);

    // Asking for the store's path creates nothing; the folder appears with chooseStoreFolder
    // below.
    EXPECT_EQ(storeFileOf(places), QDir(chosen).filePath("kztorvan.nx1"));
    EXPECT_FALSE(QFileInfo::exists(chosen)) << "only the window makes a diary";
    EXPECT_EQ(chooseStoreFolder(places), chosen);
    // Equal to the supplied store, so the seed is the template and not one of the two marked
    // stores.
    EXPECT_EQ(bytesOf(storeFileOf(places)), bytesOf(TempStore::suppliedStorePath()));

    const QString startFolder = QDir::currentPath();
    // A relative folder is resolved against the current folder and tidied: second/../second under
    // the home becomes the home's second.
    QDir::setCurrent(layout.home());
    EXPECT_EQ(layout.places().withDiaryFolder("second/../second").diaryFolder, chosen);
    // The current folder belongs to the whole process, so it is put back for later tests.
    QDir::setCurrent(startFolder);
}

// Separates a variable that is unset from one set to an empty string; an empty diaryFolder is the
// expected answer when no folder can be derived.
struct EnvironmentCase {
    const char* name;
    const char* xdgDataHome; // nullptr: unset
    const char* home;        // nullptr: unset
    const char* diaryFolder;
};

class DiaryFolder : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(DiaryFolder, FollowsTheXdgBaseDirectoryRules) {
    QProcessEnvironment environment;
    // Inserted only when given, so nullptr leaves the variable truly absent.
    if (GetParam().xdgDataHome)
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromUtf8(GetParam().xdgDataHome));
    if (GetParam().home)
        environment.insert(QStringLiteral("HOME"), QString::fromUtf8(GetParam().home));
    EXPECT_EQ(diaryFolderOf(environment), QString::fromUtf8(GetParam().diaryFolder));
}

// An empty or relative XDG_DATA_HOME counts as unset, so "data" falls back to
// /home/me/.local/share/hokomichi and is not joined to the current folder. A trailing slash does
// not double the separator. HOME has to be absolute too: with "me", or with nothing, the result is
// empty.
INSTANTIATE_TEST_SUITE_P(
    Environments, DiaryFolder,
    testing::Values(
        EnvironmentCase{"data_home_set", "/data/me", "/home/me", "/data/me/hokomichi"},
        EnvironmentCase{"data_home_unset", nullptr, "/home/me", "/home/me/.local/share/hokomichi"},
        EnvironmentCase{"data_home_empty", "", "/home/me", "/home/me/.local/share/hokomichi"},
        EnvironmentCase{"data_home_relative", "data", "/home/me", "/home/me/.local/share/hokomichi"},
        EnvironmentCase{"trailing_separator", "/data/me/", "/home/me", "/data/me/hokomichi"},
        EnvironmentCase{"no_home", nullptr, nullptr, ""},
        EnvironmentCase{"relative_home", nullptr, "me", ""}),
    CaseName());

} // namespace
} // namespace hk::test
