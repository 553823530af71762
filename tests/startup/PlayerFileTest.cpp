// The file the player is given: what it is told to be by its bytes, the
// message for one it cannot open, and the choice that follows.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

#include <jpeglib.h>
#include <zlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PackageFixtures.h"
#include "WidgetTestSupport.h"
#include "package/PackageWriter.h"
#include "package/PictureEncoder.h"
#include "startup/Player.h"
#include "startup/PlayerFile.h"
#include "startup/RecentFiles.h"

namespace jigsaws {
namespace {

using namespace jigsaws::testing;

// Goes through the path's native string, the form that ClassifyPlayerFile and LoadPictureFile take
// as a QString.
QString Name(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// A photo-like picture: smooth colours that every format keeps close.
QImage Photo(int width, int height) {
    // Red is x*255/width, green y*255/height and blue a fixed 128. At 64 wide, x=60 gives red 239
    // and x=3 gives 11, which the colour checks below rely on.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    return image;
}

// With withPicture false the package keeps its settings but has no puzzle picture, the case
// refused as "without a picture".
TBytes PuzzlePackage(bool withPicture = true) {
    TPackageContents contents;
    if (withPicture)
        contents.PuzzlePicture =
            TPackagePicture{"p", rfDeflatedBitmap, EncodeDeflatedBitmap(PatternBitmap(6, 4)), clWhite};
    contents.Settings = DefaultPuzzleSettings();
    return BuildPuzzlePackage(contents);
}

// A package-only file whose records are a saved game and a picture.
TBytes PictureGameBytes() {
    // Markers bracket the two records, and the saved game is written before the picture.
    TPackageWriter writer;
    writer.WriteMarker();
    TResHeader game;
    game.Kind = rkSavedGame;
    writer.WriteRecord(game, TextBytes("PCP QUOLBY JIGSAWS"));
    TResHeader picture;
    picture.Kind = rkPuzzlePicture;
    picture.Format = rfDeflatedBitmap;
    writer.WriteRecord(picture, EncodeDeflatedBitmap(PatternBitmap(6, 4)));
    writer.WriteMarker();
    return writer.Bytes();
}

class PlayerFile : public ::testing::Test {
protected:
    TTempDir Dir;

    // Writes the file under the fixture's temporary directory and returns its full path.
    std::filesystem::path Bytes(const char* name, const TBytes& bytes) const {
        WriteFile(Dir.File(name), bytes);
        return Dir.File(name);
    }
    std::filesystem::path Picture(const char* name, const char* format) const {
        const std::filesystem::path file = Dir.File(name);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A failed save is still reported.
        EXPECT_TRUE(Photo(64, 48).save(Name(file), format)) << name;
        return file;
    }
    // The reason ClassifyPlayerFile gives, or "" when it accepts the file.
    static std::string Refusal(const std::filesystem::path& file) {
        try {
            ClassifyPlayerFile(Name(file));
            return {};
        } catch (const EPlayerFileError& error) {
            return error.what();
        }
    }
};

TEST_F(PlayerFile, PicturesOfEveryCommonFormatArePictures) {
    // Fails, rather than skips, when a plugin is missing, so a build without the plugins cannot
    // pass unnoticed.
    for (const char* format : {"JPEG", "PNG", "BMP", "GIF", "WEBP", "TIFF"})
        ASSERT_TRUE(QImageReader::supportedImageFormats().contains(QByteArray(format).toLower()))
            << format << ": Qt's image-format plugins are missing";
    // GIF is left out here because Qt cannot write it; it is checked from fixed bytes below.
    for (const char* format : {"JPEG", "PNG", "BMP", "WEBP", "TIFF"}) {
        // A name that says nothing: the bytes tell.
        const std::filesystem::path file = Picture(format, format);
        // The file is named with the bare format name and no extension, so only its contents can
        // decide the kind.
        EXPECT_EQ(ClassifyPlayerFile(Name(file)), EPlayerFileKind::Picture) << format;
        const TBitmap32 picture = LoadPictureFile(Name(file), {});
        EXPECT_EQ(picture.Width(), 64) << format;
        EXPECT_EQ(picture.Height(), 48) << format;
        // Opaque, and the colours where they belong: red grows to the right.
        EXPECT_EQ(picture.Pixel(10, 10) >> 24, 0xFFu) << format;
        // Red is about 239 at x=60 and about 11 at x=3. A gap of over 150 survives lossy JPEG or
        // WEBP coding, and it fails if the picture comes out mirrored.
        EXPECT_GT(picture.Pixel(60, 10) >> 16 & 0xFF, (picture.Pixel(3, 10) >> 16 & 0xFF) + 150) << format;
    }
    // Qt reads GIF but does not write it: one red pixel.
    const std::filesystem::path gif = Bytes("GIF", TextBytes(std::string(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
        "\x00\x02\x02\x44\x01\x00;", 35)));
    EXPECT_EQ(ClassifyPlayerFile(Name(gif)), EPlayerFileKind::Picture);
    const TBitmap32 picture = LoadPictureFile(Name(gif), {});
    ASSERT_EQ(picture.Width(), 1);
    EXPECT_EQ(picture.Pixel(0, 0), 0xFFFF0000u);
}

TEST_F(PlayerFile, PuzzlesAndGamesSavedWithTheirPictureAreToldByTheirBytes) {
    // 5000 bytes of filler stand in front of the package, as a player's executable would in a
    // packed puzzle.
    const TBytes player = TextBytes(std::string(5000, '\x7f'));
    struct Case {
        const char* What;
        std::filesystem::path File;
        EPlayerFileKind Kind;
    };
    const Case cases[] = {
        {"a package alone", Bytes("puzzle.png", PuzzlePackage()), EPlayerFileKind::Puzzle},
        {"a packed executable", Bytes("puzzle", Concat(player, PuzzlePackage())), EPlayerFileKind::Puzzle},
        {"a game saved with its picture", Bytes("game.png", PictureGameBytes()), EPlayerFileKind::PictureGame},
    };
    // The package alone is named .png and the game game.png, so the extension must not override
    // what the bytes say.
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyPlayerFile(Name(c.File)), c.Kind) << c.What;
}

// A damaged game must reach the strict reader of games, which refuses it
// with the file's name, rather than play as a new puzzle of its picture.
TEST_F(PlayerFile, ADamagedGameSavedWithItsPictureIsStillTakenForAGame) {
    TBytes hugeGameSize = PictureGameBytes();
    // The saved game's trailer follows its 18 bytes; its size is at 256.
    hugeGameSize[TResHeader::ByteSize + 18 + 256 + 5] ^= 0x01;
    struct Case {
        const char* What;
        std::filesystem::path File;
    };
    const Case cases[] = {
        {"the game's size with a high bit flipped", Bytes("game.bin", hugeGameSize)},
        {"a picture alone, named as a game", Bytes("holiday.jigsaw", PuzzlePackage())},
        {"the same named in capitals", Bytes("HOLIDAY.JIGSAW", PuzzlePackage())},
    };
    // The last two cases expect a bare package named .jigsaw, in either case of letters, to be
    // classified as a game.
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyPlayerFile(Name(c.File)), EPlayerFileKind::PictureGame) << c.What;
}

TEST_F(PlayerFile, AFileThatCannotBeOpenedNamesItselfAndTheReason) {
    const std::filesystem::path missing = Dir.File("missing.jpg");
    std::filesystem::create_directory(Dir.File("photos"));
    const std::filesystem::path pipe = Dir.File("pipe.png");
    // A named pipe exists but is not a regular file. It must be refused without an open for
    // reading, which would wait for a writer and keep this test from finishing.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        const char* What;
        std::filesystem::path File;
        const char* Reason;
    };
    const Case cases[] = {
        {"missing", missing, "no such file"},
        {"a folder", Dir.File("photos"), "folder"},
        {"a pipe", pipe, "not a plain file"},
        {"empty", Bytes("empty.png", {}), "empty"},
        {"neither picture nor puzzle", Bytes("notes.png", TextBytes("just some words")), "not a picture"},
        {"a game saved by a published puzzle", Bytes("game.pcp", TextBytes("pcp quolby jigsaws\x01")),
         "holds no picture"},
        {"a package without a picture", Bytes("empty.jigsaws", PuzzlePackage(false)), "without a picture"},
        {"a package of zero bytes before its closing marker",
         Bytes("zeros.jigsaws", Concat(Concat(PuzzlePackage(), TBytes(20 * TResHeader::ByteSize, 0)), Marker())),
         "start pages is empty"},
    };
    // Each message must hold both the file's full path and the reason.
    for (const Case& c : cases) {
        const std::string message = Refusal(c.File);
        EXPECT_NE(message.find(c.File.string()), std::string::npos) << c.What << ": " << message;
        EXPECT_NE(message.find(c.Reason), std::string::npos) << c.What << ": " << message;
    }
}

TEST_F(PlayerFile, AFileThatCannotBeReadSaysWhy) {
    std::filesystem::path file = Picture("locked.png", "PNG");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // The superuser reads every file of ours; a setting of the kernel that
    // may only be written is shut to it too.
    if (geteuid() == 0)
        file = "/proc/sys/vm/drop_caches";
    // If the file can still be opened, for example under a file system that ignores permissions,
    // there is nothing to test, so the test is skipped rather than failed.
    if (QFile(Name(file)).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no file here is unreadable to this user";
    const std::string message = Refusal(file);
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find("cannot be read"), std::string::npos) << message;
}

TEST_F(PlayerFile, ADamagedPictureIsRefusedWhenItIsDecoded) {
    const std::filesystem::path whole = Picture("whole.png", "PNG");
    TBytes bytes;
    {
        QFile file(Name(whole));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray all = file.readAll();
        // The header stands, the pixels are gone.
        bytes.assign(all.begin(), all.begin() + 40);
    }
    // Forty bytes keep the PNG signature and the whole header chunk (8 + 4 + 4 + 13 + 4 = 33
    // bytes), so the file still looks like a picture while its pixel data is gone.
    const std::filesystem::path cut = Bytes("cut.png", bytes);
    // Classification accepts the cut file; only the decode in LoadPictureFile refuses it, and the
    // message names the file.
    ASSERT_EQ(ClassifyPlayerFile(Name(cut)), EPlayerFileKind::Picture);
    try {
        LoadPictureFile(Name(cut), {});
        FAIL() << "the damaged picture was decoded";
    } catch (const EPlayerFileError& error) {
        EXPECT_NE(std::string(error.what()).find("cut.png"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("cannot be decoded"), std::string::npos) << error.what();
    }
}

TEST_F(PlayerFile, ALargePictureIsScaledDownToTheRoomKeepingItsProportions) {
    const std::filesystem::path file = Dir.File("wide.png");
    ASSERT_TRUE(Photo(400, 100).save(Name(file)));
    struct Case {
        QSize Room;
        int Width, Height;
    };
    const Case cases[] = {
        {{200, 200}, 200, 50},
        {{1000, 40}, 160, 40},
        {{400, 100}, 400, 100},
        {{2000, 2000}, 400, 100},
    };
    // The smaller of the two ratios is used. In 200x200, 200/400 = 0.5 gives 200x50. In 1000x40
    // the height ratio 40/100 = 0.4 gives 160x40. A room equal to the picture or larger leaves
    // 400x100, so the picture is not enlarged.
    for (const Case& c : cases) {
        const TBitmap32 picture = LoadPictureFile(Name(file), c.Room);
        EXPECT_EQ(picture.Width(), c.Width) << c.Room.width() << "x" << c.Room.height();
        EXPECT_EQ(picture.Height(), c.Height) << c.Room.width() << "x" << c.Room.height();
    }
}

// A camera's photo, written a row at a time so that the test never holds it
// whole: red grows to the right, green downwards.
void WriteLargeJpeg(const std::filesystem::path& file, int width, int height) {
    // ASSERT can be used here because the function returns void. On failure it returns before
    // libjpeg is touched.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The standard libjpeg error manager ends the process on a fatal error, so nothing here
    // recovers from one.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it must come after the colour space is set and
    // before the quality is changed.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 50, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One RGB row is reused for every scanline, so memory stays at width*3 bytes, 24000 for a
    // width of 8000.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            row[static_cast<std::size_t>(x) * 3] = static_cast<JSAMPLE>(x * 255 / width);
            // next_scanline is the row about to be written, so green grows from 0 at the top to
            // just under 255 at the bottom.
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<JSAMPLE>(info.next_scanline * 255 / info.image_height);
            row[static_cast<std::size_t>(x) * 3 + 2] = 128;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

// Photos above Qt's 128 MiB for one decoded picture (33.5 million pixels)
// were refused as undecodable.
TEST_F(PlayerFile, APhotoAboveQtsDecodeLimitIsReadStraightToTheRoom) {
    // 8000x6000 at 4 bytes a pixel is 192 million bytes, over 128 MiB (134,217,728 bytes), and
    // 7000x7000 is over it too. 1600/8000 = 0.2 gives 1600x1200. For a 1000x800 room the height
    // ratio 800/7000 is the smaller, giving 800x800.
    const struct {
        int Width, Height;
        QSize Room;
        int ShownWidth, ShownHeight;
    } cases[] = {
        {8000, 6000, {1600, 1600}, 1600, 1200},
        {7000, 7000, {1000, 800}, 800, 800},
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = Dir.File("camera.jpg");
        WriteLargeJpeg(file, c.Width, c.Height);
        const TBitmap32 picture = LoadPictureFile(Name(file), c.Room);
        ASSERT_EQ(picture.Width(), c.ShownWidth) << c.Width << " x " << c.Height;
        ASSERT_EQ(picture.Height(), c.ShownHeight) << c.Width << " x " << c.Height;
        // The whole photo, not a corner of it: the colours span the picture.
        const TColor32 bottomRight = picture.Pixel(c.ShownWidth - 1, c.ShownHeight - 1);
        // Red and green near 255 at the bottom right, and red near 0 at the top left, show that
        // the whole photo was scaled rather than cropped.
        EXPECT_GT(bottomRight >> 16 & 0xFF, 230u) << c.Width;
        EXPECT_GT(bottomRight >> 8 & 0xFF, 230u) << c.Width;
        EXPECT_LT(picture.Pixel(0, 0) >> 16 & 0xFF, 25u) << c.Width;
    }
}

TEST_F(PlayerFile, APictureTooLargeToDecodeIsRefusedWithItsSize) {
    // Headers that claim the sizes, before the pixels of a small picture.
    QByteArray png;
    {
        QFile small(Name(Picture("small.png", "PNG")));
        ASSERT_TRUE(small.open(QIODevice::ReadOnly));
        png = small.readAll();
        // The width and height of the header chunk, and its checksum anew.
        const char size[] = {0, 0, 0x1F, 0x40, 0, 0, 0x17, 0x70};
        // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length at 8 and
        // 4-byte type at 12. Width and height are therefore the big-endian 8 bytes at 16, here the
        // 8000 x 6000 that the case below names.
        png.replace(16, 8, QByteArray(size, 8));
        // The chunk's CRC covers its type and 13 data bytes, 17 bytes from offset 12. It is stored
        // big-endian right after them, at 29. Without a fresh CRC the file would fail as corrupt
        // instead of as too large.
        const auto crc = static_cast<quint32>(
            crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17));
        for (int i = 0; i < 4; ++i)
            png[29 + i] = static_cast<char>(crc >> (24 - 8 * i) & 0xFF);
    }
    TBytes jpeg = EncodeJpeg(PatternBitmap(16, 16), false);
    // Searches for the baseline start-of-frame marker FF C0, beginning past the 2-byte
    // start-of-image marker. The bound at + 8 < size keeps the writes, which reach at + 8, inside
    // the buffer.
    for (std::size_t at = 2; at + 8 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
            // 65000 x 65000: past what even an eighth of it allows.
            for (const std::size_t field : {at + 5, at + 7}) {
                jpeg[field] = 0xFD;
                jpeg[field + 1] = 0xE8;
            }
            break;
        }
    const struct {
        const char* What;
        std::filesystem::path File;
        const char* Size;
    } cases[] = {
        {"a PNG of 8000 x 6000", Bytes("huge.png", TBytes(png.begin(), png.end())), "8000 x 6000 pixels"},
        {"a JPEG of 65000 x 65000", Bytes("huge.jpg", jpeg), "65000 x 65000 pixels"},
    };
    for (const auto& c : cases) {
        try {
            LoadPictureFile(Name(c.File), {1920, 1080});
            ADD_FAILURE() << c.What << " was decoded";
        } catch (const EPlayerFileError& error) {
            // Each refusal must quote the claimed size and a pixel count in millions.
            const std::string message = error.what();
            EXPECT_NE(message.find(c.Size), std::string::npos) << c.What << ": " << message;
            EXPECT_NE(message.find("million"), std::string::npos) << c.What << ": " << message;
        }
    }
}

// A game of one's own picture keeps the photo's own pixels up to the cap and
// scales a larger one down to it, keeping its proportions; a JPEG too large
// to decode whole is decoded at a halving first.
TEST_F(PlayerFile, AnOwnPictureKeepsItsPixelsUpToTheCapAndIsScaledDownToItBeyond) {
    const std::filesystem::path png = Dir.File("photo.png");
    ASSERT_TRUE(Photo(640, 480).save(Name(png)));
    const std::filesystem::path jpeg = Dir.File("camera.jpg");
    WriteLargeJpeg(jpeg, 8000, 6000);
    const struct {
        const char* What;
        std::filesystem::path File;
        qint64 Cap;
        int Width, Height;
    } cases[] = {
        {"a picture below the cap", png, 640 * 480 + 1, 640, 480},
        {"a picture of the cap", png, 640 * 480, 640, 480},
        {"a picture above the cap", png, 100000, 365, 273},
        {"a JPEG of 48 million pixels at the player's cap", jpeg, OwnPictureMaxPixels(), 7302, 5477},
        {"a JPEG far above a small cap", jpeg, 1000000, 1154, 866},
    };
    // 640x480 is 307,200 pixels. A cap of 100,000 scales by sqrt(100000/307200) ≈ 0.5705, giving
    // 365x273 = 99,645. At a cap of 1,000,000, 8000x6000 gives 1154x866 = 999,364. 7302x5477 is
    // about 39.99 million, under the player's cap, which the last check requires to be at least 40
    // million.
    for (const auto& c : cases) {
        QSize stored;
        // stored receives the file's own size, not the loaded size, as the check below expects for
        // both files.
        const TBitmap32 picture = LoadPictureFile(Name(c.File), {}, c.Cap, &stored);
        EXPECT_EQ(picture.Width(), c.Width) << c.What;
        EXPECT_EQ(picture.Height(), c.Height) << c.What;
        // The loaded pixel count must not exceed the cap, so each side is rounded down; for
        // example, 273.8 becomes 273.
        EXPECT_LE(qint64{picture.Width()} * picture.Height(), c.Cap) << c.What;
        EXPECT_EQ(stored, c.File == png ? QSize(640, 480) : QSize(8000, 6000)) << c.What;
        // Only the kept PNG is compared pixel by pixel, against a freshly drawn Photo, since a
        // scaled result differs from it.
        if (c.Width == 640) {
            // Kept: every pixel as the file holds it.
            const QImage photo = Photo(640, 480);
            for (const QPoint at : {QPoint(0, 0), QPoint(317, 211), QPoint(639, 479)})
                EXPECT_EQ(picture.Pixel(at.x(), at.y()), photo.pixel(at)) << c.What;
        }
        // The whole picture, not a corner of it.
        const TColor32 bottomRight = picture.Pixel(c.Width - 1, c.Height - 1);
        EXPECT_GT(bottomRight >> 16 & 0xFF, 230u) << c.What;
        EXPECT_GT(bottomRight >> 8 & 0xFF, 230u) << c.What;
    }
    EXPECT_GE(OwnPictureMaxPixels(), 40000000);
}

// A main window of the player without a puzzle, noting the first game it is
// given; pictures go through the real loader, so a damaged one fails there.
class TOwnPictureWindow : public QWidget, public TPuzzleRecordSink, public TPictureGameOpener {
public:
    // Keeps only the name of the file the puzzle picture record came from; the record itself is
    // dropped.
    void SetPuzzlePictureRecord(std::unique_ptr<TResPointer> record) override {
        PictureFrom = record->FileName;
    }
    void SetSettingsRecord(std::unique_ptr<TResPointer>) override {}
    void OpenPictureFile(const QString& file) override {
        // Calls the real loader, so a damaged picture throws here before Opened is set.
        LoadPictureFile(file, {});
        Opened = "picture " + file;
    }
    void OpenPictureGameFile(const QString& file) override { Opened = "game " + file; }
    void OpenDemoPicture() override { Opened = QStringLiteral("demo"); }
    bool CanResumeLastGame() const override { return HasLastGame; }
    void ResumeLastGame() override { Opened = QStringLiteral("last game"); }

    // Static, because the window is built by the factory inside RunMainBlock and is gone when the
    // test reads the results. SetUp resets these fields for each test.
    static inline bool HasLastGame = false;

    static inline QString Opened;
    static inline int Shows = 0;
    // The file the puzzle picture record was found in.
    static inline std::filesystem::path PictureFrom;

protected:
    void showEvent(QShowEvent*) override {
        ++Shows;
        // Closing on the next turn of the event loop lets RunMainBlock finish, so each Run
        // returns. Shows counts how often the window was shown.
        QTimer::singleShot(0, this, &QWidget::close);
    }
};

class PlayerStart : public PlayerFile {
protected:
    void SetUp() override {
        TOwnPictureWindow::Opened.clear();
        TOwnPictureWindow::Shows = 0;
        TOwnPictureWindow::PictureFrom.clear();
        TOwnPictureWindow::HasLastGame = false;
        // The bare player: an executable without a package.
        WriteFile(Dir.File("player"), TextBytes("\x7f" "ELF and no package"));
    }

    // Runs the main block on `file`; the user answers each question with the
    // next of `answers`, and the problems asked about are kept.
    int Run(const QString& file, std::vector<TStartChoice> answers) {
        // The answers are captured by value in a mutable lambda, so each question takes and
        // removes the next answer. Once they run out, a default TStartChoice is returned. Every
        // call records the problem text and whether the last game was offered.
        TPlayerStart start{file, [this, answers](const QString& problem, bool offerLastGame) mutable {
                               Problems << problem;
                               LastGameOffered << offerLastGame;
                               if (answers.empty())
                                   return TStartChoice{};
                               const TStartChoice next = answers.front();
                               answers.erase(answers.begin());
                               return next;
                           }};
        // The factory ignores the session and builds a TOwnPictureWindow.
        return RunMainBlock(Dir.File("player"), [](TPlayerSession&) {
            return MakeMainWindow(std::make_unique<TOwnPictureWindow>());
        }, start);
    }

    QStringList Problems;
    QList<bool> LastGameOffered;
};

using EKind = TStartChoice::EKind;

TEST_F(PlayerStart, AGoodFileOnTheCommandLineIsPlayedWithoutAQuestion) {
    const QString picture = Name(Picture("photo.jpg", "JPEG"));
    const QString game = Name(Bytes("game.jigsaw", PictureGameBytes()));
    // A picture and a game saved with its picture both open at once, with no question. Each is put
    // first in the recent files, by its absolute path.
    for (const auto& [file, opened] : {std::pair{picture, "picture " + picture}, std::pair{game, "game " + game}}) {
        TOwnPictureWindow::Opened.clear();
        Problems.clear();
        EXPECT_EQ(Run(file, {}), 0);
        EXPECT_EQ(TOwnPictureWindow::Opened, opened);
        EXPECT_TRUE(Problems.isEmpty()) << Problems.join('|').toStdString();
        EXPECT_EQ(RecentFiles().value(0), QFileInfo(file).absoluteFilePath());
    }
}

TEST_F(PlayerStart, WithoutAFileItAsksAndOffersTheDemoPicture) {
    EXPECT_EQ(Run({}, {{EKind::DemoPicture, {}}}), 0);
    // With no file the question is still asked, once, with an empty problem.
    EXPECT_EQ(Problems, QStringList{QString()});
    EXPECT_EQ(TOwnPictureWindow::Opened, "demo");
    EXPECT_EQ(TOwnPictureWindow::Shows, 1);
}

TEST_F(PlayerStart, TheLastGameIsOfferedWhenThereIsOne) {
    EXPECT_EQ(Run({}, {{EKind::DemoPicture, {}}}), 0);
    // The last game is offered only when CanResumeLastGame returns true.
    EXPECT_EQ(LastGameOffered, QList<bool>{false});
    TOwnPictureWindow::HasLastGame = true;
    EXPECT_EQ(Run({}, {{EKind::LastGame, {}}}), 0);
    EXPECT_EQ(LastGameOffered, (QList<bool>{false, true}));
    EXPECT_EQ(TOwnPictureWindow::Opened, "last game");
}

TEST_F(PlayerStart, AFileThatCannotBeOpenedIsExplainedAndAnotherMayBeChosen) {
    const QString good = Name(Picture("good.png", "PNG"));
    TBytes cut(40);
    {
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(40);
        std::copy(head.begin(), head.end(), cut.begin());
    }
    std::filesystem::create_directory(Dir.File("photos"));
    struct Case {
        const char* What;
        QString File;
        const char* Reason;
    };
    const Case cases[] = {
        {"missing", Name(Dir.File("gone.png")), "no such file"},
        {"a folder", Name(Dir.File("photos")), "folder"},
        {"damaged", Name(Bytes("cut.png", cut)), "cannot be decoded"},
        {"no picture", Name(Bytes("words.txt", TextBytes("words"))), "not a picture"},
    };
    for (const Case& c : cases) {
        Problems.clear();
        // Each bad file leads to exactly one question naming the file and the reason. Answering
        // with the good file opens it, and Run still returns 0.
        EXPECT_EQ(Run(c.File, {{EKind::OpenFile, good}}), 0) << c.What;
        ASSERT_EQ(Problems.size(), 1) << c.What;
        EXPECT_TRUE(Problems[0].contains(c.File) && Problems[0].contains(QString::fromLatin1(c.Reason)))
            << c.What << ": " << Problems[0].toStdString();
        EXPECT_EQ(TOwnPictureWindow::Opened, "picture " + good) << c.What;
    }
}

TEST_F(PlayerStart, QuittingAtTheQuestionEndsBeforeAnythingShows) {
    // Quitting returns 0, and no window is shown.
    EXPECT_EQ(Run(Name(Dir.File("gone.png")), {{EKind::Quit, {}}}), 0);
    EXPECT_EQ(Problems.size(), 1);
    EXPECT_EQ(TOwnPictureWindow::Shows, 0);
    EXPECT_TRUE(TOwnPictureWindow::Opened.isEmpty());
}

TEST_F(PlayerStart, APuzzleFilePlaysAsThatPuzzle) {
    const TBytes player = TextBytes(std::string(3000, '\x7f'));
    // A bare package, or one behind filler bytes, plays as that puzzle: no picture is opened, the
    // picture record comes from that file, and the window shows once.
    for (const auto& file : {Bytes("puzzle.jigsaws", PuzzlePackage()), Bytes("packed", Concat(player, PuzzlePackage()))}) {
        TOwnPictureWindow::Shows = 0;
        EXPECT_EQ(Run(Name(file), {}), 0);
        EXPECT_TRUE(Problems.isEmpty()) << Problems.join('|').toStdString();
        EXPECT_TRUE(TOwnPictureWindow::Opened.isEmpty());
        EXPECT_EQ(TOwnPictureWindow::PictureFrom, file);
        EXPECT_EQ(TOwnPictureWindow::Shows, 1);
    }
}

TEST_F(PlayerStart, APackedPuzzleRefusesAFile) {
    // The player itself now carries a package, so it is a packed puzzle. Given a file, Run returns
    // 2 and shows nothing.
    WriteFile(Dir.File("player"), Concat(TextBytes("\x7f" "ELF"), PuzzlePackage()));
    EXPECT_EQ(Run(Name(Picture("photo.png", "PNG")), {}), 2);
    EXPECT_EQ(TOwnPictureWindow::Shows, 0);
    EXPECT_TRUE(TOwnPictureWindow::Opened.isEmpty());
}

// A list grown long (by an older player or by hand) once made every opening
// of the menu look for and forget its missing files one by one, each time
// rewriting the whole list.
TEST(RecentFilesList, AnOverlongStoredListIsReadAsItsNewestFewAndCutAtTheNextChange) {
    QStringList stored;
    // 10000 entries, far more than MaxRecentFiles.
    for (int i = 0; i < 10000; ++i)
        stored << QStringLiteral("/nowhere/%1.png").arg(i);
    QSettings().setValue(QStringLiteral("RecentFiles"), stored);

    // Reading gives only the first MaxRecentFiles entries.
    EXPECT_EQ(RecentFiles(), stored.mid(0, MaxRecentFiles));
    // Forgetting one entry rewrites the store as the first MaxRecentFiles entries, minus that one,
    // so the overlong list is cut at this change.
    ForgetRecentFile(stored[2]);
    QStringList kept = stored.mid(0, MaxRecentFiles);
    kept.removeAt(2);
    EXPECT_EQ(QSettings().value(QStringLiteral("RecentFiles")).toStringList(), kept);
    // Removes the key so that later tests start without this list.
    QSettings().remove(QStringLiteral("RecentFiles"));
}

} // namespace
} // namespace jigsaws
