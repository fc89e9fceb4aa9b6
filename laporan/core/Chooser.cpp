#include "Chooser.h"

#include "DateTime.h"
#include "Text.h"
#include "db/Recordset.h"

#include <limits>

RollCallChoices rollCallChoices(db::Recordset& kegiatan)
{
    RollCallChoices c;
    if (kegiatan.recordCount() <= 0)
        return c;
    kegiatan.moveFirst();
    const std::int64_t count = kegiatan.recordCount();
    for (std::int64_t i = 0; i < count; ++i) {
        c.items.push_back(text::decimal(kegiatan.number("KodeKegiatan")) + " (Tgl: " +
                          kegiatan.date("Awal").format("dd/mm/yy hh:mm") + ", Op: " +
                          kegiatan.text("OperatorRollCall") + ")");
        c.selected = static_cast<int>(c.items.size()) - 1;
        kegiatan.moveNext();
    }
    return c;
}

std::int32_t leadingNumber(std::string_view item)
{
    std::int64_t n = 0;
    for (char ch : item) {
        if (ch < '0' || ch > '9')
            break;
        n = n * 10 + (ch - '0');
        if (n > std::numeric_limits<std::int32_t>::max())
            return 0;
    }
    return static_cast<std::int32_t>(n);
}
