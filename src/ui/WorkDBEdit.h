#pragma once
// The work window's edit of one field (the patient's identity, the
// examination date), and the table store's edit masks in Qt's letters.

#include "DataSet.h"

#include <QLineEdit>
#include <QString>
#include <memory>

// Qt's input mask for an edit mask of the table store ("99-99-99;1;_",
// "!99-99-99;0;_", "0AA0;0;_"): the mask part with the store's characters
// ("0" digit, "9" optional digit, "A" letter or digit, "a" optional one,
// "L" letter, "l" optional letter) in Qt's letters, and the blank character.
QString InputMaskOf(const QString& editMask);

// A single-line edit of one field of a data source: it shows the field's
// text, puts the dataset into edit mode when the user types and writes the
// text into the field when the user leaves it (or the row is posted). The
// field's edit mask is the edit's input mask.
class TWorkDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TWorkDBEdit(QWidget* parent = nullptr);
    ~TWorkDBEdit() override;

    void SetDataSource(TDataSource* source);
    QString DataField;
    bool UpperCase = false;
    TField* Field() const;

    // Typed since the field's value was last shown.
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }
    // Writes the typed text into the field (the dataset into edit mode
    // first); nothing when nothing was typed.
    void UpdateRecord();
    // Shows the field's value again (and its mask).
    void Reset();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class TLink;
    friend class TLink;
    std::unique_ptr<TLink> FLink;
    bool FModified = false;
    bool FShowing = false;
};
