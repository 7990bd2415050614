// The work window's result pages: the prediction box, the charts, the
// progress over the examinations, the advice texts and the drugs.
#include "TvWorkFM.h"
#include "TvWorkFMParts.h"

#include <QBoxLayout>

using namespace WorkForm;

void TTvWorkForm::CreateResultArea(QBoxLayout* page) {
    MainNotebook = new QWidget(JournalSheet);
    MainNotebook->setObjectName(QStringLiteral("MainNotebook"));
    page->addWidget(MainNotebook, 1);
}
