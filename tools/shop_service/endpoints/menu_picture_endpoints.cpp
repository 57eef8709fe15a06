// The menu pictures: upload, delete, the two existence checks and the picture addresses.
#include "shop_service/account.h"
#include "shop_service/menu_pictures.h"

#include <QByteArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace shop {

namespace {

// Accepts digits followed by ".png": "12.png" passes, "12.jpg" and "a/12.png" do not. The upload
// uses the name as the key of the stored picture, so it has to have the form the other handlers
// build from an item number.
bool isPictureName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+\\.png$"));
    return pattern.match(name).hasMatch();
}

// Turns the seed's base64 text into raw bytes. A missing value gives an empty string, which the
// logo handlers take as no logo.
std::string decoded(const QJsonValue& value)
{
    return QByteArray::fromBase64(value.toString().toLatin1()).toStdString();
}

} // namespace

// The seed names each picture by the bare number, and ".png" is added here: "12" is kept as
// "12.png", the same key an upload would use.
MenuPictures MenuPictures::fromSeed(const QJsonObject& seed)
{
    MenuPictures pictures;
    const QJsonObject section = seed.value(QStringLiteral("pictures")).toObject();
    pictures.logo = decoded(section.value(QStringLiteral("logo")));
    const QJsonObject items = section.value(QStringLiteral("items")).toObject();
    for (auto it = items.begin(); it != items.end(); ++it)
        pictures.items[it.key().toStdString() + ".png"] = decoded(it.value());
    return pictures;
}

void registerMenuPictureEndpoints(ShopService& service)
{
    service.onRaw("/menuimag/index.php", [&service](const Request& request) -> ShopService::RawAnswer {
        if (!isShopLogin(service, request))
            return {403, "<html><body>403 Forbidden</body></html>", "text/html"};
        // Stores the first part that is called "file" and has a picture name, then answers at
        // once; later parts are not looked at. A picture already kept under that name is replaced.
        // When no part fits, the loop ends and the answer is 403.
        for (const FilePart& part : request.files) {
            if (part.name == QLatin1String("file") && isPictureName(part.fileName)) {
                service.state<MenuPictures>().items[part.fileName.toStdString()] = part.content;
                return {200, "성공", "text/html; charset=utf-8"};
            }
        }
        return {403, "<html><body>403 Forbidden</body></html>", "text/html"};
    });
    service.on("/menuimag/deletefile.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        // Erasing a key that is not there does nothing, so deleting a picture that does not exist
        // also answers "성공".
        service.state<MenuPictures>().items.erase(request.field(QStringLiteral("nums")).toStdString() + ".png");
        return "성공";
    });
    service.on("/menuexistCheck.php", [&service](const Request& request) -> std::string {
        // The request sends the number without the extension, so 12 is looked up as "12.png".
        const std::string name = request.field(QStringLiteral("menunum")).toStdString() + ".png";
        return service.state<MenuPictures>().items.count(name) ? "있음" : "없음";
    });
    service.on("/logoexistCheck.php", [&service](const Request& request) -> std::string {
        // Both sides are compared as numbers, so "007" and "7" are the same shop; text that is no
        // number counts as 0.
        const long long asked = request.field(QStringLiteral("logonum")).toLongLong();
        const long long shop = service.state<AccountState>().shopNumber.toLongLong();
        return asked == shop && !service.state<MenuPictures>().logo.empty() ? "있음" : "없음";
    });
    service.onPrefix("/menuimag/", [&service](const Request& request) -> ShopService::RawAnswer {
        // Cuts the prefix off the path, leaving the key: "/menuimag/12.png" becomes "12.png".
        const std::string name = request.path.substr(std::string("/menuimag/").size());
        const auto& items = service.state<MenuPictures>().items;
        const auto it = items.find(name);
        // The test against end() has to come before it->second is read below.
        if (request.method != "GET" || it == items.end())
            return {404, "<html><body>404 Not Found</body></html>", "text/html"};
        return {200, it->second, "image/png"};
    });
    service.onPrefix("/logoimag/", [&service](const Request& request) -> ShopService::RawAnswer {
        // Built anew for each request, so it follows the shop number in the account state: for
        // shop 7 the one path answered is "/logoimag/logo7_1.png".
        const std::string expected = "/logoimag/logo" + service.state<AccountState>().shopNumber.toStdString() + "_1.png";
        const std::string& logo = service.state<MenuPictures>().logo;
        if (request.method != "GET" || request.path != expected || logo.empty())
            return {404, "<html><body>404 Not Found</body></html>", "text/html"};
        return {200, logo, "image/png"};
    });
}

} // namespace shop
