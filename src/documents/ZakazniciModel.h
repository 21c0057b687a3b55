#pragma once

#include "documents/SeznamZakazniku.h"
#include "documents/StrankovanyModel.h"
#include "documents/ZakaznikRadek.h"

namespace documents {

// The rows of the customer list (with the e-mail column) and of the
// customer chooser (without it).
class ZakazniciModel : public StrankovanyModelRadku<ZakaznikRadek, SeznamZakazniku>
{
    Q_OBJECT
public:
    ZakazniciModel(SeznamZakazniku& seznam, bool sEmailem, QObject* parent = nullptr);

protected:
    QString text(int row, int column) const override;
};

} // namespace documents
