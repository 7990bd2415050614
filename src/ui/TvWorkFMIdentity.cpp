// The work window's patient identity: the birth date typed by the
// country's format, the sequence id, the age, and the post of the patient
// row with its checks (the window itself: TvWorkFM.cpp).

#include "TvWorkFM.h"
#include "TvWorkFMParts.h"

#include "BuildMediatorDM.h"
#include "BvDBGrid.h"
#include "BvUtils.h"
#include "Conversions.h"
#include "DBTables.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "TvWorkCountryDM.h"
#include "TvWorkJournalDM.h"

#include <QTimer>

using namespace WorkForm;

// ---------------------------------------------------------------- identity

QString TTvWorkForm::BirthDateMaskText() const {
    QString mask = FormatSettings().ShortDateFormat;
    // Each date letter in either case becomes '9', so "dd-mm-yyyy" becomes "99-99-9999";
    // separators are kept.
    for (QChar& c : mask)
        if (c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y') || c == QLatin1Char('D') ||
            c == QLatin1Char('M') || c == QLatin1Char('Y'))
            c = QLatin1Char('9');
    return mask;
}

void TTvWorkForm::ApplyBirthDateFormat() {
    // The method needs an open country table with a current row and a non-empty format; otherwise
    // it changes nothing.
    if (!CountryData->Country->Active() || CountryData->Country->IsEmpty())
        return;
    const QString format = CountryData->Country->FieldByName(QStringLiteral("BirthDateFormat"))->AsString();
    if (format.isEmpty())
        return;
    // The format is written into the shared format settings, which BirthDateMaskText and
    // FixBirthDateCentury read afterwards.
    FormatSettings().ShortDateFormat = format;
    const QString mask = BirthDateMaskText();
    // Room for a date and for the column's title in the window's font.
    const int width = qMax(fontMetrics().horizontalAdvance(QString(format.size(), QLatin1Char('0'))),
                           fontMetrics().horizontalAdvance(Tr(QStringLiteral("Date of birth")))) + Scaled(14);
    for (QWidget* edit : {static_cast<QWidget*>(BirthDateEdit), static_cast<QWidget*>(DateEdit),
                          static_cast<QWidget*>(QueryBirthDateEdit)})
        edit->setMinimumWidth(width);
    if (QueryGrid->Column(2))
        QueryGrid->Column(2)->SetWidth(width);
    // Both date fields get the mask with the suffix ";1;_", which in the edit mask convention
    // keeps the literals in the saved text and shows blanks as '_'.
    JournalData->Patient->FieldByName(QStringLiteral("Birth date"))->SetEditMask(mask + QStringLiteral(";1;_"));
    JournalData->Journal->FieldByName(QStringLiteral("Date"))->SetEditMask(mask + QStringLiteral(";1;_"));
    QueryBirthDateEdit->setInputMask(InputMaskOf(QStringLiteral("!") + mask + QStringLiteral(";0;_")));
    BirthDateEdit->Reset();
    DateEdit->Reset();
    // Search input typed under the old mask is cleared.
    NewSearch();
}

void TTvWorkForm::FixBirthDateCentury() {
    // Only a date the user changed is corrected; text that cannot be parsed with the current short
    // date format is left alone.
    if (!BirthDateEdit->Modified())
        return;
    try {
        TDateTime parsed = 0;
        if (!TryStrToDateTimeFmt(BirthDateEdit->text(), FormatSettings().ShortDateFormat, parsed))
            return;
        // A parsed date later than now is passed through CenturyEarlier, so a two-digit year that
        // lands in the future is moved back.
        const TDateTime fixed = parsed > Now() ? CenturyEarlier(parsed) : parsed;
        TField* field = JournalData->Patient->FieldByName(QStringLiteral("Birth date"));
        // The field is written when the century was changed, or when the typed date differs from
        // the stored one; the patient row is put into edit mode first if needed.
        if (fixed != parsed || (BirthDateEdit->Modified() && field->AsDateTime() != fixed)) {
            if (!IsEditing(JournalData->Patient))
                JournalData->Patient->Edit();
            field->SetAsDateTime(fixed);
            // The date the user typed is still the user's: the mark stays
            // for the identity's validation and post.
            BirthDateEdit->SetModified(true);
        }
    } catch (...) {
        // An unparsable text is the field's own validation's matter.
    }
}

void TTvWorkForm::RefreshAge() {
    // Resetting the override means the age shown is computed again, not the one the user typed.
    JournalData->AgeOverride = 0;
    // The panel shows the patient's age today; each examination is scored
    // at its own date.
    const int age = JournalData->AgeToday();
    // A negative age from AgeToday leaves the edit empty.
    AgeEdit->setText(age < 0 ? QString() : IntToStr(age));
    AgeEdit->setModified(false);
    // The journal is not notified while a row is being inserted.
    if (!JournalData->Inserting())
        JournalData->JournalChanged(nullptr);
}

void TTvWorkForm::NextSequenceId() {
    TDataSet* patient = JournalData->Patient;
    const TDateTime birth = patient->FieldByName(QStringLiteral("Birth date"))->AsDateTime();
    // The stored patients of that day, in the order of their sequence texts.
    TQuery snapshot;
    snapshot.SetDatabaseName(MediatorDataModule->PatientDatabase->DatabaseName());
    snapshot.SetSQLText(QStringLiteral("SELECT \"Sequence id\" FROM Patient WHERE \"Birth date\" = :Birth "
                                       "ORDER BY \"Sequence id\""));
    snapshot.ParamByName(QStringLiteral("Birth")).SetValue(birth);
    snapshot.Open();
    // The rows are read in sequence order, and number becomes the last value plus 1; an empty
    // sequence resets it to 1. With "0001" and "0002" stored, number is 3, which is written as
    // "0003".
    int number = 1;
    for (snapshot.First(); !snapshot.Eof(); snapshot.Next()) {
        const QString sequence = snapshot.FieldByName(QStringLiteral("Sequence id"))->AsString().trimmed();
        if (sequence.isEmpty()) {
            number = 1;
            continue;
        }
        int value = 0;
        // A sequence that is not an integer stops the numbering with an exception that names the
        // text and the date.
        if (!TryStrToInt(sequence, value))
            throw Exception(FormatText(Tr(QStringLiteral("The sequence id '%s' of a patient born on %s is not a number.")),
                                       {sequence, DateToStr(birth)}));
        number = value + 1;
    }
    snapshot.Close();
    if (!IsEditing(patient))
        patient->Edit();
    patient->FieldByName(QStringLiteral("Sequence id"))->SetAsString(PadLeft(IntToStr(number), 4, QLatin1Char('0')));
}

void TTvWorkForm::ValidatePatientId() {
    // Focus goes to the sequence edit before the throw, so the user lands on the field to correct.
    if (!JournalData->IdentityValid()) {
        SequenceIdEdit->setFocus();
        throw Exception(CountryData->InvalidIdMessage());
    }
}

void TTvWorkForm::PostPatient() {
    TDataSet* patient = JournalData->Patient;
    try {
        // In browse state the row is put into edit mode first, so that Post has a change to write.
        if (patient->State() == TDataSetState::dsBrowse)
            patient->Edit();
        patient->Post();
    } catch (const EDatabaseError& e) {
        // Only the key violation message is handled here; any other database error is passed on.
        if (e.Message() != KeyViolationMessage)
            throw;
        const int answer = MessageDlg(Tr(QStringLiteral("Patient ID already exists.\r\nGo to patient?")),
                                      TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel, mbYes);
        // Answer 2 drops the edits. Answer 6 drops them and moves to the stored patient with the
        // same birth date and sequence. Any other answer returns with the edits pending and both
        // edit marks set.
        if (answer == 2) {
            patient->Cancel();
        } else if (answer == 6) {
            const QVariant birth = patient->FieldByName(QStringLiteral("Birth date"))->Value();
            const QString sequence = patient->FieldByName(QStringLiteral("Sequence id"))->AsString();
            patient->Cancel();
            patient->Locate(QStringLiteral("Birth date;Sequence id"), QVariantList{birth, sequence});
        } else {
            return;
        }
    }
    // The edit marks are cleared only after a post, a cancel or a move to the existing patient.
    BirthDateEdit->SetModified(false);
    SequenceIdEdit->SetModified(false);
}

void TTvWorkForm::BirthDateExit(QWidget* next) {
    // Taken first: moving the date back a century shows it again, which
    // clears the edit's mark.
    const bool birthModified = BirthDateEdit->Modified();
    const bool sequenceModified = SequenceIdEdit->Modified();
    FixBirthDateCentury();
    TDataSet* patient = JournalData->Patient;
    // With no row being edited and an empty table, there is nothing to check or post.
    if (!IsEditing(patient) && patient->IsEmpty())
        return;
    if (patient->FieldByName(QStringLiteral("Birth date"))->IsNull()) {
        // The focus call is queued through a zero timer, so it runs after the focus change already
        // under way.
        QTimer::singleShot(0, BirthDateEdit, [edit = BirthDateEdit] { edit->setFocus(); });
        return;
    }
    // Moving into an editable sequence edit leaves the post to SequenceIdExit, so the identity is
    // posted once, with both parts typed.
    if (next == SequenceIdEdit && !SequenceIdEdit->isReadOnly())
        return;
    if (!birthModified && !sequenceModified)
        return;
    try {
        if (birthModified)
            RefreshAge();
        // With auto numbering and an empty sequence, a number is drawn and the row is posted
        // without ValidatePatientId.
        const bool autoNumber = CountryData->Country->FieldByName(QStringLiteral("PatientIdAutoNumber"))->AsBoolean();
        if (autoNumber && patient->FieldByName(QStringLiteral("Sequence id"))->AsString().trimmed().isEmpty()) {
            NextSequenceId();
            PostPatient();
            RefreshAge();
            return;
        }
        ValidatePatientId();
        PostPatient();
        RefreshAge();
    } catch (...) {
        // Focus goes back to the birth date unless the sequence edit already holds it, and the
        // error still reaches the caller.
        if (SequenceIdEdit->hasFocus() == false)
            QTimer::singleShot(0, BirthDateEdit, [edit = BirthDateEdit] { edit->setFocus(); });
        throw;
    }
}

void TTvWorkForm::SequenceIdExit(QWidget* next) {
    // Going back to the birth date edit does not post, which mirrors the check in BirthDateExit.
    if (next == BirthDateEdit)
        return;
    // When neither part of the identity was changed, no post is made.
    if (!BirthDateEdit->Modified() && !SequenceIdEdit->Modified())
        return;
    try {
        FixBirthDateCentury();
        ValidatePatientId();
        PostPatient();
        RefreshAge();
    } catch (...) {
        // On any error, focus returns to the sequence edit and the exception is passed on.
        QTimer::singleShot(0, SequenceIdEdit, [edit = SequenceIdEdit] { edit->setFocus(); });
        throw;
    }
}

void TTvWorkForm::AgeExit() {
    if (!AgeEdit->isModified())
        return;
    AgeEdit->setModified(false);
    int typed = 0;
    const bool ok = TryStrToInt(AgeEdit->text().trimmed(), typed);
    // Only a positive integer becomes the override; anything else sets it to 0, and the edit then
    // shows AgeToday's value again.
    JournalData->AgeOverride = ok && typed > 0 ? typed : 0;
    const int age = JournalData->AgeToday();
    AgeEdit->setText(age < 0 ? QString() : IntToStr(age));
    JournalData->JournalChanged(nullptr);
}
