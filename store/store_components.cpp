#include "store/store_components.h"

#include "store/catalogue.h"

namespace hk {

// The owner becomes every component's parent, so that the window finds them by name;
// the components are members of the owner and leave it before it is destroyed.
StoreComponents::StoreComponents(QObject* owner)
    : nxDatabase1(QStringLiteral("nxDatabase1"), owner),
      tblRailroad(QStringLiteral("tblRailroad"), nxDatabase1, QStringLiteral("kztorvan"), owner),
      tblWalkRecord(QStringLiteral("tblWalkRecord"), nxDatabase1, QStringLiteral("kztorvan:kzrecord"), owner),
      tblBasic(QStringLiteral("tblBasic"), nxDatabase1, QStringLiteral("kztorvan:gbasic"), owner),
      tblProgSCount(QStringLiteral("tblProgSCount"), nxDatabase1, QStringLiteral("kztorvan:gcount"), owner),
      qryInputDate(QStringLiteral("qryInputDate"), nxDatabase1, QString::fromUtf8(sql::kInputDateDesign),
                   owner),
      qryWalkRecordUpdate(QStringLiteral("qryWalkRecordUpdate"), nxDatabase1,
                          QString::fromUtf8(sql::kWalkRecordUpdate), owner),
      qryWeightUpdate(QStringLiteral("qryWeightUpdate"), nxDatabase1, QString::fromUtf8(sql::kWeightUpdate),
                      owner),
      qryBFPUpdate(QStringLiteral("qryBFPUpdate"), nxDatabase1, QString::fromUtf8(sql::kBFPUpdate), owner),
      qrykzrecordSort(QStringLiteral("qrykzrecordSort"), nxDatabase1, QString::fromUtf8(sql::kKzrecordSort),
                      owner),
      qryNowChaSort(QStringLiteral("qryNowChaSort"), nxDatabase1, QString::fromUtf8(sql::kNowChaSortDesign),
                    owner),
      qryYMsort(QStringLiteral("qryYMsort"), nxDatabase1, QString::fromUtf8(sql::kYMsort), owner),
      qryFootstepBest(QStringLiteral("qryFootstepBest"), nxDatabase1, QString::fromUtf8(sql::kFootstepBest),
                      owner),
      qryFootstepWorst(QStringLiteral("qryFootstepWorst"), nxDatabase1,
                       QString::fromUtf8(sql::kFootstepWorst), owner),
      qryChallengeRecord(QStringLiteral("qryChallengeRecord"), nxDatabase1,
                         QString::fromUtf8(sql::kChallengeRecord), owner),
      qryNowSum(QStringLiteral("qryNowSum"), nxDatabase1, QString::fromUtf8(sql::kNowSum), owner),
      qryStnNavi(QStringLiteral("qryStnNavi"), nxDatabase1, QString::fromUtf8(sql::kStnNaviDesign), owner) {}

} // namespace hk
