#include "app/qt/Application.h"

#include "platform/CompilerSupport.h"
#include "window/ErrorReport.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>

#include <exception>
#include <optional>
#include <string>

namespace tombreli {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The application name rather than the display name: Qt would append a
    // display name to every window's caption.
    setApplicationName(fromUtf8(window::ErrorCaption));
    // Qt's own texts (the boxes' buttons, the text fields' keys) in Japanese, as the window's are, whatever
    // the locale.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(qtTexts);
    }
}

int Application::run(QWidget& mainWindow)
{
    try {
        mainWindow.show();
    } catch (...) {
        // C++ keeps no record of where an error was raised; the box names the
        // code that showed the window.
        return reportLastChance(returnAddress());
    }
    return exec();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentError();
        return false;
    }
}

void Application::reportCurrentError()
{
    const std::optional<std::string> text = window::errorBoxText(std::current_exception());
    if (!text) {
        return;
    }
    // The box takes the focus; give it back to where it was, as the user left it.
    const QPointer<QWidget> active = activeWindow();
    const QPointer<QWidget> focus = focusWidget();
    QMessageBox box(QMessageBox::Critical, applicationName(), fromUtf8(*text), QMessageBox::Ok, active);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (active) {
        active->activateWindow();
    }
    if (focus) {
        focus->setFocus(Qt::OtherFocusReason);
    }
}

int Application::reportLastChance(const void* where)
{
    const std::string text = window::lastChanceText(currentExceptionType(),
                                                    QFileInfo(applicationFilePath()).fileName().toStdString(),
                                                    where, window::errorMessage(std::current_exception()));
    QMessageBox box(QMessageBox::Critical, fromUtf8(window::LastChanceCaption), fromUtf8(text),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return window::LastChanceExitCode;
}

} // namespace tombreli
