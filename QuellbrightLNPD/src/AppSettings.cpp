#include "QuellbrightLNPD/src/AppSettings.h"

#include "common/forms/core/SettingRows.h"

namespace {

// The keys in the order they are read; no page index, no data-type switches.
qb::core::SettingTable BuildTable() {
    using R = tagAppSettings;
    qb::core::SettingTable t;
    qb::core::SharedSettingDefaults defaults;
    defaults.pageIndex = false;
    qb::core::AddDisplayRows<R>(t, defaults);
    qb::core::AddPalmStoreRows<R>(t);
    qb::core::AddDebugRows<R>(t);
    qb::core::AddNotesRows<R>(t, false);
    return t;
}

}  // namespace

QB_DEFINE_PROGRAM_SETTINGS(tagAppSettings, AppSettings, "Quellbright_LN_PD", BuildTable)
