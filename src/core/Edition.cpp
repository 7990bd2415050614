/*
 * Holds the process's edition in one function-local static that starts as Combined, and maps each
 * edition to its title, file-name suffixes and icon. ProvisionEdition reads the integer from the
 * machine-wide settings through a start-up settings object of its own, checks it through
 * EditionFromValue and stores it. SetEdition checks the same way, so only 0, 1 and 3 ever become
 * the current edition. Error messages name where the value lies, built by EditionPlace, so whoever
 * provisions the machine knows what to change.
 */
#include "Edition.h"

#include "BvSettings.h"
#include "Exceptions.h"

#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

namespace {
TEdition& CurrentEdition() {
    // Initialised on first use; every reader and writer goes through this one reference.
    static TEdition edition = TEdition::Combined;
    return edition;
}

// The settings object of start-up, before the mediator's exists.
TBvSettings& ProductSettings() {
    // The product fields are assigned again on every call, always to the same values, so every
    // path derived from them stays the same.
    static TBvSettings settings;
    settings.SectionName = QStringLiteral("Software");
    settings.ProducerName = QStringLiteral("Brovik");
    settings.ProductName = QStringLiteral("Tavlo");
    settings.ProductVersion = QStringLiteral("4.0");
    return settings;
}

// Names the file that holds the value: the user's machine file or the
// administrator's one beneath it.
QString EditionPlace() {
    const TBvSettings& settings = ProductSettings();
    // When the value has no file name of its own, the machine root file is named instead; the text
    // only feeds error messages.
    QString file = settings.ValueFileName(QString(), EditionValueName, false);
    if (file.isEmpty())
        file = TBvSettings::RootFileName(false);
    return QStringLiteral("the machine-wide setting \"%1\" under %2 (%3)")
        .arg(QLatin1String(EditionValueName), settings.ProductPath(), file);
}

} // namespace

TEdition Edition() { return CurrentEdition(); }

bool IsDiabetesEdition() { return Edition() == TEdition::Diabetes; }

TEdition EditionFromValue(int value) {
    switch (value) {
    case 0: return TEdition::Prevention;
    case 1: return TEdition::Diabetes;
    case 3: return TEdition::Combined;
    default:
        throw Exception(QStringLiteral("%1 is not an edition of Tavlo. Set %2 to 0 (prevention), 1 (diabetes) "
                                       "or 3 (prevention and diabetes combined)")
                            .arg(value)
                            .arg(EditionPlace()));
    }
}

TEdition ReadEditionSetting() {
    const TBvSettings& settings = ProductSettings();
    QVariant value;
    // A readable integer decides the edition; a missing value falls through to Combined below.
    if (settings.ReadValue(QString(), EditionValueName, value, skInteger, 4, false))
        return EditionFromValue(value.toInt());
    // A value of another kind is a provisioning mistake, not a missing value.
    if (settings.ValueExists(QString(), EditionValueName, false))
        throw Exception(QStringLiteral("The edition in %1 is not an integer. Set it to 0 (prevention), "
                                       "1 (diabetes) or 3 (prevention and diabetes combined)")
                            .arg(EditionPlace()));
    return TEdition::Combined;
}

void ProvisionEdition() { SetEdition(ReadEditionSetting()); }

// Going through EditionFromValue means a TEdition cast from any other number raises instead of
// being stored.
void SetEdition(TEdition edition) { CurrentEdition() = EditionFromValue(int(edition)); }

// Prevention yields an empty string.
QString EditionTitles(TEdition edition) {
    switch (edition) {
    case TEdition::Diabetes: return QStringLiteral("Sendra");
    case TEdition::Combined: return QStringLiteral("Morlen incl. Sendra");
    case TEdition::Prevention: break;
    }
    return {};
}

// A single edition repeats its own suffix in both places; Combined pairs the prevention suffix
// with the diabetes one.
TEditionSuffixes EditionSuffixes(TEdition edition) {
    switch (edition) {
    case TEdition::Prevention: return {QStringLiteral("_P"), QStringLiteral("_P")};
    case TEdition::Diabetes: return {QStringLiteral("_D"), QStringLiteral("_D")};
    case TEdition::Combined: break;
    }
    return {QStringLiteral("_P"), QStringLiteral("_D")};
}

void InitCorePictures() {
    // The static's initialiser runs once per process, so the resource is registered only on the
    // first call.
    static const bool done = [] {
        Q_INIT_RESOURCE(Pictures);
        return true;
    }();
    (void)done;
}

namespace {
QString EditionIconFile(TEdition edition) {
    switch (edition) {
    case TEdition::Prevention: return QStringLiteral(":/core/pictures/IconPrevention.svg");
    case TEdition::Diabetes: return QStringLiteral(":/core/pictures/IconDiabetes.svg");
    case TEdition::Combined: break;
    }
    return QStringLiteral(":/core/pictures/IconCombined.svg");
}
} // namespace

QIcon EditionIcon(TEdition edition) {
    InitCorePictures();
    // Drawn as SVG: sharp at every size and device pixel ratio.
    return QIcon(EditionIconFile(edition));
}

QImage EditionIconImage(int index) {
    // Index 2 and anything outside 0 to 3 give a null image; the remaining indexes are editions,
    // so EditionFromValue below cannot raise.
    if (index < 0 || index > 3 || index == 2)
        return {};
    // Prevention: a heart; diabetes: a drop; combined: both; each with a
    // rising line. Drawn without the windowing system: the command-line
    // program makes the list too.
    InitCorePictures();
    QSvgRenderer renderer(EditionIconFile(EditionFromValue(index)));
    // Cleared to transparent before painting, since a new QImage's pixels are not initialised; the
    // renderer scales the SVG to the whole 32 x 32.
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}
