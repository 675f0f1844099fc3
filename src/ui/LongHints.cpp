#include "ui/LongHints.h"

#include <QString>
#include <QWidget>

namespace {

struct LTLongHint {
  const char* control;
  const char* hint;  // UTF-8
};

constexpr LTLongHint kLongHints[] = {
    {"Txt_Name", "Название проекта: стоит в заголовке отчета и в имени файла"},
    {"Txt_ProjectReference", "Контакт: кто ведет проект (нужен для сохранения)"},
    {"Txt_ClientName", "Имя клиента (нужно для сохранения)"},
    {"Txt_ClientAddress", "Адрес клиента для отчета"},
    {"Cmb_Refrigerant", "Хладагент проекта: определяет серии наружных и внутренних блоков"},
    {"Lvw_IU",
     "Внутренние блоки проекта: двойной щелчок изменяет, Delete удаляет, перетаскивание меняет "
     "порядок; щелчок по заголовку столбца объясняет его"},
    {"Btn_AddIU", "Добавить внутренние блоки"},
    {"Btn_AddHXB415", "Добавить устройства, подключаемые через адаптер"},
    {"Btn_AddAEX", "Добавить вентиляционные установки"},
    {"Btn_EditIU", "Изменить выбранные блоки"},
    {"Btn_DelIU", "Удалить выбранные блоки"},
    {"Btn_HelpOnDischarge", "Объяснение сокращений в заголовках столбцов"},
    {"Tvw_Project",
     "Системы проекта: перетащите блок на систему, коробку BS или другой блок, чтобы "
     "подсоединить его"},
    {"Lbx_AvailIU", "Блоки, еще не подсоединенные к системе: перетащите их в дерево проекта"},
    {"Btn_AddOU", "Добавить систему с наружным блоком"},
    {"Btn_EditOUBS", "Изменить выбранную систему или блок"},
    {"Btn_DelOUBS", "Удалить выбранную систему или блок"},
    {"Btn_CopyOU", "Копировать выбранную систему со всеми ее блоками"},
};

}  // namespace

void SetLongHints(QWidget& window) {
  for (const LTLongHint& entry : kLongHints) {
    const QString name = QString::fromLatin1(entry.control);
    for (QWidget* control : window.findChildren<QWidget*>(name)) {
      control->setStatusTip(QString::fromUtf8(entry.hint));
    }
  }
}
