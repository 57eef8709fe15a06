// The picture actions of frm메뉴설정 (buttons 9 to 12).
#include "menu_catalogue/catalogue_window.h"

namespace tn::catalogue {

void frm메뉴설정::Select_메뉴이미지() {}
void frm메뉴설정::UploadImage(const QString&, const QString&) {}
void frm메뉴설정::Load_서버이미지() {}
void frm메뉴설정::이미지_삭제() {}

} // namespace tn::catalogue
