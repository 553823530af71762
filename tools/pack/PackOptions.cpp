/*
 * Turns the pack tool's arguments into TPackOptions and throws EUsageError with a readable message
 * on any bad input. ParsePackOptions walks the arguments once, taking each option's value through
 * NeedValue and handing pages, colours and boxes to the small parsers. Only after the whole walk
 * does it check how the options combine. ParseColor and To8Bit also serve callers elsewhere.
 */
#include "tools/pack/PackOptions.h"

#include <QStringEncoder>
#include <QUuid>

#include "platform/Color32.h"

namespace jigsaws::pack {

namespace {

// [[noreturn]] lets callers such as ParseColor end after Fail without a return statement.
[[noreturn]] void Fail(const QString& message) { throw EUsageError(message.toStdString()); }

// FILE or FILE@COLOR; the colour is split off only when the text after the
// last '@' reads as one, so file names with '@' still work.
TPageOption ParsePage(const QString& text) {
    const qsizetype at = text.lastIndexOf(u'@');
    if (at > 0) {
        try {
            // ParseColor throws when the tail is not a colour, and the catch falls back to
            // treating the whole text as the file.
            return {text.left(at), ParseColor(text.mid(at + 1))};
        } catch (const EUsageError&) {
        }
    }
    return {text, clWhite};
}

// N=CAPTION or N=CAPTION@COLOR, N from 1 (F1) to 10 (the hidden box).
void ParseBox(const QString& text, TPuzzleSettings& settings) {
    const qsizetype eq = text.indexOf(u'=');
    bool ok = false;
    // A missing '=' (-1) or one at the start (0) leaves ok false, so the option fails. Entries[0]
    // is the table colour, so boxes 1 to 10 index their own number.
    const int box = eq > 0 ? text.left(eq).toInt(&ok) : 0;
    if (!ok || box < 1 || box > 10)
        Fail(QStringLiteral("--box wants N=CAPTION[@COLOR] with N from 1 to 10, not \"%1\"").arg(text));
    QString caption = text.mid(eq + 1);
    TBoxSetting& entry = settings.Entries[static_cast<std::size_t>(box)];
    const qsizetype at = caption.lastIndexOf(u'@');
    // Unlike ParsePage, any '@' in a caption starts a colour here. A tail that is not a colour
    // makes the whole option fail.
    if (at >= 0) {
        entry.Color = ParseColor(caption.mid(at + 1));
        caption = caption.left(at);
    }
    // The caption must fit TBoxSetting::CaptionCapacity bytes of code page 1252.
    entry.Caption = To8Bit(caption, TBoxSetting::CaptionCapacity, "a box caption");
}

// A new GUID in braces, upper case, as Windows writes them.
QString NewAgreementName() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

QString NeedValue(const QStringList& args, qsizetype& i) {
    if (i + 1 >= args.size())
        Fail(QStringLiteral("%1 needs a value").arg(args[i]));
    // The pre-increment moves i onto the value, so the caller's loop goes next to the following
    // option. An option given last fails and names itself.
    return args[++i];
}

} // namespace

TColor ParseColor(const QString& text) {
    bool ok = false;
    // "#8393CA" is read as 0x8393CA and converted by Color32ToColor. The '$' form takes 1 to 8 hex
    // digits as the colour value itself.
    if (text.size() == 7 && text.startsWith(u'#')) {
        const uint rgb = text.mid(1).toUInt(&ok, 16);
        if (ok)
            return Color32ToColor(rgb);
    } else if (text.size() >= 2 && text.size() <= 9 && text.startsWith(u'$')) {
        const uint color = text.mid(1).toUInt(&ok, 16);
        if (ok)
            return color;
    }
    // Reached when neither form matched or a hex digit was bad.
    Fail(QStringLiteral("\"%1\" is not a colour: write #RRGGBB or $BBGGRR").arg(text));
}

std::string To8Bit(const QString& text, std::size_t capacity, const char* what) {
    // Stateless means each call stands alone, so hasError reflects only this text. In code page
    // 1252 each character is one byte, so the capacity check counts characters.
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        Fail(QStringLiteral("%1 \"%2\" has characters outside code page 1252").arg(what, text));
    if (static_cast<std::size_t>(bytes.size()) > capacity)
        Fail(QStringLiteral("%1 \"%2\" is longer than %3 characters").arg(what, text).arg(capacity));
    return bytes.toStdString();
}

// Repeating a single-valued option keeps its last value, while --start-page and --end-page
// accumulate in the order given.
TPackOptions ParsePackOptions(const QStringList& args) {
    TPackOptions o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--help" || a == u"-h")
            o.Help = true;
        else if (a == u"--list")
            o.ListFile = NeedValue(args, i);
        else if (a == u"--player")
            o.Player = NeedValue(args, i);
        else if (a == u"--output" || a == u"-o")
            o.Output = NeedValue(args, i);
        else if (a == u"--package-only")
            o.PackageOnly = true;
        else if (a == u"--picture")
            o.Picture = NeedValue(args, i);
        else if (a == u"--start-page")
            o.StartPages.push_back(ParsePage(NeedValue(args, i)));
        else if (a == u"--end-page")
            o.EndPages.push_back(ParsePage(NeedValue(args, i)));
        else if (a == u"--agreement")
            o.Agreement = NeedValue(args, i);
        else if (a == u"--agreement-name")
            o.AgreementName = NeedValue(args, i);
        else if (a == u"--table-color")
            o.Settings.Entries[0].Color = ParseColor(NeedValue(args, i));
        else if (a == u"--box")
            ParseBox(NeedValue(args, i), o.Settings);
        else if (a == u"--auto-solve")
            o.AutoSolve = true;
        else if (a == u"--quiet" || a == u"-q")
            o.Quiet = true;
        else
            Fail(QStringLiteral("unknown argument \"%1\" (see --help)").arg(a));
    }
    // --help and --list skip every check on the publishing options.
    if (o.Help || !o.ListFile.isEmpty())
        return o;

    if (o.Output.isEmpty())
        Fail(QStringLiteral("--output is missing"));
    // This fails both when both options are given and when neither is.
    if (o.PackageOnly == !o.Player.isEmpty())
        Fail(QStringLiteral("give either --player or --package-only"));
    if (o.Picture.isEmpty())
        Fail(QStringLiteral("--picture is missing"));
    if (o.Agreement.isEmpty() && !o.AgreementName.isEmpty())
        Fail(QStringLiteral("--agreement-name goes with --agreement"));
    // An agreement without a name gets a new GUID. AgreementNameChosen marks it so the caller can
    // print the GUID for the next version to reuse.
    if (!o.Agreement.isEmpty() && o.AgreementName.isEmpty()) {
        o.AgreementName = NewAgreementName();
        o.AgreementNameChosen = true;
    }
    if (!o.AgreementName.isEmpty())
        To8Bit(o.AgreementName, 255, "the agreement name");
    return o;
}

QString PackUsage() {
    return QStringLiteral(R"(Usage:
  jigsaws-pack --player PLAYER --output OUTPUT --picture PICTURE [options]
  jigsaws-pack --package-only --output PACKAGE --picture PICTURE [options]
  jigsaws-pack --list FILE

Publishes a jigsaw puzzle: writes OUTPUT, a copy of the bare player executable
PLAYER with a puzzle package appended. OUTPUT is written beside itself and
renamed into place, so a failed run leaves no half-written file; it gets the
player's permissions (executable).

Pictures: a JPEG file is stored as it is; any other picture that Qt reads (PNG,
BMP, GIF, ...) is stored as a deflated BMP. Every picture is decoded once as
the player would, and one that does not decode is refused.

Options:
  --player FILE          the bare player executable (one without a package)
  --output FILE          the executable (or package) to write
  --package-only         write the package alone, without a player
  --picture FILE         the puzzle picture
  --start-page FILE[@COLOR]
                         a page shown before play; repeat for more pages, in
                         the order they are shown. COLOR is the background
                         around the page (default white)
  --end-page FILE[@COLOR]
                         a page shown when the user leaves; repeat likewise
  --agreement FILE       the licence agreement the user must accept at every
                         start: text in UTF-8 (with or without a byte-order
                         mark) or in code page 1252; it is stored in code page
                         1252 with CR LF line breaks, so every character must
                         have a place there
  --agreement-name NAME  the name of the value that records acceptance, up to
                         255 characters; a GUID in braces is usual. Default: a
                         new GUID, printed; give it again for the next version
                         of the same puzzle
  --table-color COLOR    the table's background colour (default #8393CA)
  --box N=CAPTION[@COLOR]
                         caption (up to 12 characters) and colour of sorting
                         box N: 1 to 9 are the boxes on F1 to F9, 10 the hidden
                         box. Defaults: "F1".."F9" and "Hidden" in pastel colours
  --auto-solve           offer the auto-solve testing command in the player
  -q, --quiet            print errors only: no warnings, no summary and no
                         chosen agreement name
  --list FILE            list the records of a packed executable or package,
                         load each one and report what it holds; exits non-zero
                         when there is no package or a record does not load
  -h, --help             show this text

COLOR is #RRGGBB, or $BBGGRR as a form-library colour value.

Pictures and pages suit most screens between 400x300 and 1920x1200 pixels; a
warning says when one is outside, and the run goes on. After writing, one line
sums up what was written.

Exit status: 0 on success (warnings included), 1 on a bad input or output
file, 2 on a bad command line.
)");
}

} // namespace jigsaws::pack
