#include "Application.h"

#include "Exceptions.h"

#include <QMessageBox>
#include <QStyleFactory>
#include <cstring>

std::function<void(const QString&)> TApplication::OnException;

namespace {
bool StyleAsked = false;

// Qt takes "-style" out of the arguments: noted before it does.
int& NoteStyleArgument(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-style") == 0 || std::strncmp(argv[i], "-style=", 7) == 0 ||
            std::strcmp(argv[i], "--style") == 0 || std::strncmp(argv[i], "--style=", 8) == 0)
            StyleAsked = true;
    return argc;
}
} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(NoteStyleArgument(argc, argv), argv) {
    // One look on every desktop, the one the windows are laid out and
    // tested with: Qt's Fusion, unless the user asks for another style.
    if (!StyleAsked && qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            setStyle(fusion);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        ShowException(e.Message());
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    }
    return false;
}

QString TApplication::ExceptionText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void TApplication::ShowException(const QString& message) {
    const QString text = ExceptionText(message);
    if (OnException) {
        OnException(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok);
    box.exec();
}
