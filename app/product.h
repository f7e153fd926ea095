#pragma once

#include <QDate>
#include <QIcon>
#include <QString>

// The product's name, version and web sites as the windows show them.
namespace Product {

QString Name();     // "Orvella"
QString Version();  // "5.5"
// The name, a blank and the version: the main window's caption without a file.
QString Caption();
// The day this version was released; the update reminder counts from it.
QDate ReleaseDate();

// The host names of the product's main web site, of its second site (for
// Russian and Ukrainian users) and of its maker, from section "Web" of the
// settings ("MainSite", "SecondSite", "MakerSite"), so they can move without
// a new build.
QString MainSite();
QString SecondSite();
QString MakerSite();
// The address of the main site's home page: "https://" and the main site.
QString HomePageAddress();

// The program's icon, from the resources built into the library.
QIcon Icon();

}  // namespace Product
