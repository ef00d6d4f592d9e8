// Shows the dialogs that runtime threads ask for, each over the asking thread's window, and answers
// them when the user is done.
//
// A dialog never runs an event loop of its own: it is opened, and answered from its finished signal, so
// the GUI thread keeps serving every other window meanwhile. Over its owner window it is window-modal,
// which keeps the user from that window only (its thread is waiting for the answer anyway). A dialog
// that goes without an answer (the program closing) gives its default answer, so no thread waits for
// ever.
#pragma once

#include "platform/runtime/Dialogs.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace qtview {

class DialogPresenter final : public QObject {
public:
    DialogPresenter() = default;
    ~DialogPresenter() override;

    // `owner` is the window of the asking thread, nullptr when it has none open.
    void show(std::shared_ptr<rt::DialogCall> call, QWidget* owner);
    // Closes every dialog still open; each answers its default.
    void closeAll();

private:
    void track(QObject* dialog, const std::shared_ptr<rt::DialogCall>& call);
    void showMessage(const std::shared_ptr<rt::DialogCall>& call, const rt::MessageRequest& request,
                     QWidget* owner);
    void showFile(const std::shared_ptr<rt::DialogCall>& call, const rt::FileRequest& request,
                  QWidget* owner);
    void showColour(const std::shared_ptr<rt::DialogCall>& call, const rt::ColourRequest& request,
                    QWidget* owner);
    void showFont(const std::shared_ptr<rt::DialogCall>& call, const rt::FontRequest& request,
                  QWidget* owner);
    void showPrinter(const std::shared_ptr<rt::DialogCall>& call, const rt::PrinterRequest& request,
                     QWidget* owner);
    void showDate(const std::shared_ptr<rt::DialogCall>& call, const rt::DateRequest& request,
                  QWidget* owner);
    void showText(const std::shared_ptr<rt::DialogCall>& call, const rt::TextRequest& request,
                  QWidget* owner);
    void showMenu(const std::shared_ptr<rt::DialogCall>& call, const rt::MenuRequest& request);

    std::vector<QPointer<QObject>> open_;
};

} // namespace qtview
