// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/catalogue.h"
#include "store/database.h"
#include "store/query.h"
#include "tests/support/temp_store.h"

#include <memory>

namespace hk::test {

// An empty store from the schema with a handful of walk days and four stations:
//
//   challenge 1: 2009/07/05  8000 steps, 64.5 kg, BMI 22
//                2009/07/01  8000 steps, 65.5 kg, BMI 22.5, 20.1 % (stored after 07/05)
//                2009/07/02  5000 steps, no weight, BMI or body fat
//   challenge 2: 2009/07/10 12000 steps, 64 kg, BMI 22.1453
//                2009/08/01  3000 steps, nothing else
//   stations:    ハジメノ 0, コモレビノ 2.9, アサツユバシ 6.1, ソヨギダイ 12.1 km
class ViewsStore {
public:
    ViewsStore();
    ~ViewsStore();

    Database& database() { return *database_; }
    // A query over the store, opened with the text; cha_count and NowKM are set
    // when the text uses them.
    std::unique_ptr<Query> open(const QString& text, int chaCount = 1, const char* nowKm = "3");
    std::unique_ptr<Query> open(const CatalogueEntry& entry, int chaCount = 1, const char* nowKm = "3") {
        return open(entry.run(), chaCount, nowKm);
    }

private:
    TempStore store_{TempStore::Content::EmptyTables};
    std::unique_ptr<Database> database_;
};

} // namespace hk::test
