// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace hk {

// The two message boxes of the program; tests record them instead.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The application's error box: title "ホコミチ 1.0", error icon, OK, the message
    // as given (the caller has applied the full-stop rule).
    virtual void showError(const QString& message) = 0;
    // The plain message box of the program's own checks.
    virtual void showMessage(const QString& message) = 0;
};

class MessageBoxDialogs final : public Dialogs {
public:
    explicit MessageBoxDialogs(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }
    QWidget* owner() const { return owner_; }
    void showError(const QString& message) override;
    void showMessage(const QString& message) override;

private:
    QWidget* owner_;
};

inline constexpr const char* kApplicationTitle = "ホコミチ 1.0";

// What an error box shows, so that it never grows past the screen: a long message
// is cut (lines, their length, the whole), and then the whole text goes into the
// box's details.
struct BoxText {
    QString shown;
    QString details; // empty when nothing was cut
};
BoxText boxTextOf(const QString& message);
std::unique_ptr<QMessageBox> makeErrorBox(const QString& message, QWidget* owner);

} // namespace hk
