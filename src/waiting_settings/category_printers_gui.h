#pragma once

#include <QString>

#include <array>

class QWidget;

namespace tn {
struct LoginValues;
}

namespace tn::settings {

// 대분류프린터_설정 of the catalogue page: sets the three printers of the selected category
// (categoryNumber "" when the selected button holds none) for the signed-in shop of login once
// the user has confirmed them, with the page's wait picture shown meanwhile. Shows its own
// question and messages; true when the service took the printers or may have (the page then
// reads the menu again).
bool 대분류프린터_설정(QWidget* page, const LoginValues& login, const QString& categoryNumber, const QString& categoryName,
                     const std::array<QString, 3>& printers);

} // namespace tn::settings
