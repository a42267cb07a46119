#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace demo {

class DemoRandom;

struct City
{
    QString name;
    QString plate;
    QString areaCode;
    QStringList districts;
};

struct Product
{
    QString name;
    QString unit;
    int vat = 20;
    int priceKurus = 0;
    QString group;
};

struct DemoAddress
{
    QString street;
    QString neighbourhood;
    QString district;
    QString city;
    QString postalCode;
    QString phone;
    QString fax;
};

// Turkish names, places and goods for the demo data, and numbers of the forms the tax office uses.
class DemoText
{
public:
    static const QStringList& firstNames();
    static const QStringList& surnames();
    static const QStringList& brands();
    static const QStringList& lineNotes();
    static const QList<City>& cities();
    static const QList<Product>& products();

    static QString companyName(DemoRandom& random);
    static DemoAddress address(DemoRandom& random);
    // The text ETA and VEGA keep as one field: street, neighbourhood, district/city.
    static QString addressText(const DemoAddress& address);
    static QString email(const QString& name, int number);

    // 10-digit tax number (VKN) and 11-digit identity number (TCKN), both with valid check digits.
    static QString taxNumber(DemoRandom& random);
    static QString identityNumber(DemoRandom& random);
    // EAN-13 from its first 12 digits.
    static QString ean13(const QString& twelveDigits);
};

} // namespace demo
