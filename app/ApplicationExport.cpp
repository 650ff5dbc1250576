/*
 * Turns the export options into a checked TExportRequest and saves the picture without a window.
 * AsksForExport scans the raw arguments so that even a refused command line can stay windowless.
 * ExportRequest checks the options, the output file name and its format, and OutputFor works out
 * the picture's size. RunExport then draws either a binary or a ternary diagram at that size and
 * saves it.
 */
#include "app/ApplicationExport.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "app/diagram/SiO2Al2O3.h"
#include "data/DiagramApply.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"

namespace app {

namespace {

// This fixes both the default PNG size and the aspect ratio for --width-mm: 160 mm wide gives 160
// × 1024 / 1280 = 128 mm high.
constexpr QSize DefaultLogical(1280, 1024);
constexpr double DefaultWidthMm = 160;
constexpr double MaxWidthMm = 5000;

const QString ExportName = QStringLiteral("export");
const QString SizeName = QStringLiteral("size");
const QString WidthMmName = QStringLiteral("width-mm");
const QString DpiName = QStringLiteral("dpi");
const QString TransparentName = QStringLiteral("transparent");
const std::array<QString, 5> ExportOptionNames = {ExportName, SizeName, WidthMmName, DpiName,
                                                  TransparentName};

using TRefusal = std::string;

std::string Text(const QString& text) {
    return text.toStdString();
}

std::optional<QSize> ParsedSize(const QString& text) {
    // Each side takes 1 to 6 digits, separated by x, X or ×. Spaces around the whole value are
    // trimmed first, so " 800x600 " is accepted.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,6})[x×](\\d{1,6})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // A zero side makes the size empty and is refused, as is any side above MaxPictureSide.
    if (size.isEmpty() || std::max(size.width(), size.height()) > MaxPictureSide) {
        return std::nullopt;
    }
    return size;
}

// The DPI is checked first, so a bad --dpi is reported even together with a bad --size. --size
// wins next; then a PNG without --width-mm gets 1280 by 1024. Everything else, including a PNG
// with --width-mm, is sized in millimetres.
std::optional<TPictureOutput> OutputFor(const QCommandLineParser& parser, TPictureFormat format,
                                        TRefusal& refusal) {
    int dpi = ScreenDpi;
    if (parser.isSet(DpiName)) {
        bool number = false;
        dpi = parser.value(DpiName).toInt(&number);
        if (!number || dpi < MinDpi || dpi > MaxDpi) {
            refusal = Text(QStringLiteral("--dpi: нужно целое число от %1 до %2, а не «%3»")
                               .arg(MinDpi)
                               .arg(MaxDpi)
                               .arg(parser.value(DpiName)));
            return std::nullopt;
        }
    }
    const bool transparent = parser.isSet(TransparentName);
    if (parser.isSet(SizeName) && parser.isSet(WidthMmName)) {
        refusal = "--size и --width-mm вместе не задаются: укажите одно из них";
        return std::nullopt;
    }
    if (parser.isSet(SizeName)) {
        const std::optional<QSize> size = ParsedSize(parser.value(SizeName));
        if (!size) {
            refusal = Text(QStringLiteral("--size: нужно ШИРИНАxВЫСОТА в точках от 1 до %1, "
                                          "например 1280x1024, а не «%2»")
                               .arg(MaxPictureSide)
                               .arg(parser.value(SizeName)));
            return std::nullopt;
        }
        return OutputAtDpi(*size, dpi, transparent);
    }
    double widthMm = DefaultWidthMm;
    if (parser.isSet(WidthMmName)) {
        bool number = false;
        widthMm = parser.value(WidthMmName).toDouble(&number);
        // Written as !(widthMm > 0) so that NaN, which fails every comparison, is also refused.
        if (!number || !(widthMm > 0) || widthMm > MaxWidthMm) {
            refusal = Text(QStringLiteral("--width-mm: нужна ширина в миллиметрах больше 0 и не "
                                          "более %1, а не «%2»")
                               .arg(MaxWidthMm)
                               .arg(parser.value(WidthMmName)));
            return std::nullopt;
        }
    } else if (format == TPictureFormat::Png) {
        return OutputAtDpi(DefaultLogical, dpi, transparent);
    }
    const double heightMm = widthMm * DefaultLogical.height() / DefaultLogical.width();
    return OutputInMillimetres(QSizeF(widthMm, heightMm), dpi, transparent);
}

template <class Dig>
std::string Save(Dig& dig, const TExportRequest& request) {
    // The size is set before Update, so the diagram is laid out at the output's logical size and
    // not at a window's size.
    dig.SetSize(request.Output.Logical.width(), request.Output.Logical.height());
    dig.Update();
    const QString failure = SavePicture(PictureSourceOf(dig), request.Output, request.Out);
    // A failure message is prefixed with the output file name; an empty string means success.
    return failure.isEmpty() ? std::string() : Text(request.Out + QStringLiteral(": ") + failure);
}

}  // namespace

void AddExportOptions(QCommandLineParser& parser) {
    parser.addOption({ExportName,
                      QStringLiteral("Сохранить рисунок диаграммы в файл PNG, SVG или PDF (по "
                                     "расширению имени) и выйти, не открывая окна."),
                      QStringLiteral("файл")});
    parser.addOption(
        {SizeName,
         QStringLiteral("Размер рисунка в точках при 96 точках на дюйм; по умолчанию для PNG "
                        "1280x1024."),
         QStringLiteral("ШxВ")});
    parser.addOption(
        {WidthMmName,
         QStringLiteral("Ширина рисунка в миллиметрах, высота в пропорциях 1280:1024; по "
                        "умолчанию для SVG и PDF 160 мм."),
         QStringLiteral("мм")});
    parser.addOption({DpiName,
                      QStringLiteral("Разрешение PNG, от 72 до 2400 точек на дюйм; по умолчанию "
                                     "96. Рисунок рисуется в dpi/96 раз крупнее, надписи "
                                     "сохраняют свой размер в пунктах."),
                      QStringLiteral("dpi")});
    parser.addOption({TransparentName, QStringLiteral("Прозрачный фон вместо белого.")});
}

// This works on the raw argument strings so that it still answers when parsing has failed. Any
// export option, written as --name or --name=value, counts, even --dpi without --export.
bool AsksForExport(const QStringList& arguments) {
    return std::any_of(arguments.begin(), arguments.end(), [](const QString& argument) {
        return std::any_of(
            ExportOptionNames.begin(), ExportOptionNames.end(), [&](const QString& name) {
                const QString option = QStringLiteral("--") + name;
                return argument == option || argument.startsWith(option + QLatin1Char('='));
            });
    });
}

std::optional<std::variant<TExportRequest, std::string>> ExportRequest(
    const QCommandLineParser& parser, const std::optional<pddata::TDiagramFile>& records) {
    // Export options given without --export are refused, naming the first one set in
    // ExportOptionNames order.
    if (!parser.isSet(ExportName)) {
        for (const QString& name : ExportOptionNames) {
            if (parser.isSet(name)) {
                return Text(QStringLiteral("--%1 задаётся только вместе с --export").arg(name));
            }
        }
        return std::nullopt;
    }
    TExportRequest request;
    request.Out = parser.value(ExportName);
    const std::optional<TPictureFormat> format = PictureFormatOf(request.Out);
    if (!format) {
        return Text(QStringLiteral("--export: имя файла должно оканчиваться на .png, .svg или "
                                   ".pdf, а не «%1»")
                        .arg(request.Out));
    }
    TRefusal refusal;
    const std::optional<TPictureOutput> output = OutputFor(parser, *format, refusal);
    if (!output) {
        return refusal;
    }
    request.Output = *output;
    // Records may be absent; RunExport then draws the built-in diagram.
    request.Records = records;
    return request;
}

std::string RunExport(const TExportRequest& request) {
    // A copy is made either way, so the request itself is never changed.
    const pddata::TDiagramFile records =
        request.Records ? *request.Records : pddata::TDiagramFile(BuiltinDiagramRecords());
    try {
        if (const auto* binary = std::get_if<pddata::TBinaryDiagram>(&records)) {
            pd2c::TPD2cDig dig;
            // Only the binary diagram gets the program's design properties before the file's
            // records are applied.
            ApplyDesignProperties(dig);
            pddata::Apply(*binary, dig);
            return Save(dig, request);
        }
        // As the window shows a ternary diagram: with its isotherms.
        pd3c::TPD3cDig dig;
        pddata::Apply(std::get<pddata::TTernaryDiagram>(records), dig);
        dig.SetDrawIsotherms(true);
        return Save(dig, request);
    } catch (const pddata::EDataFile& refusal) {
        return refusal.what();
    }
}

}  // namespace app
