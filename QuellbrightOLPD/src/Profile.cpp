/*
 * Builds the program's fixed profile afresh on each call, with Palm Desktop as side 0 and Outlook
 * as side 1, like the connectors.
 */
#include "QuellbrightOLPD/src/Profile.h"

qb::core::AppProfile MakeOlpdProfile() {
    qb::core::AppProfile p;
    p.section = "Quellbright_OL_PD";
    p.title = "Quellbright for Outlook and Palm Desktop";
    p.helpFile = "Quellbright_OL_PD.chm";
    p.homePage = QB_HOME_PAGE_URL;
    p.onlineHelp = QB_ONLINE_HELP_URL;
    p.supportMail = QB_SUPPORT_MAIL;
    p.sideName[0] = "Palm Desktop";
    p.sideName[1] = "Outlook";
    return p;
}
