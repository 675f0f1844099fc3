/*
 * Supplies the program's built-in message texts for four ranges: base -1 .. -8, general 0 .. 6,
 * database 5000 .. 5026 and application 10000 .. 10141. Each range has a Russian table here and an
 * English table from EnglishMessages. A CTLanguageTables object per range picks the table for the
 * current program language and converts it to CP1251 the first time it is asked for. BaseMsgText
 * answers base numbers directly. RegisterBuiltinMessages gives TBaseMsg one callback for each
 * other range; the callback turns the message number into a table index and leaves the text empty
 * outside the table.
 */
#include "i18n/BuiltinMessages.h"

#include <cstddef>
#include <iterator>
#include <mutex>
#include <span>
#include <vector>

#include "i18n/EnglishMessages.h"
#include "i18n/MessageCatalog.h"
#include "i18n/ProgramLanguage.h"
#include "platform/CodePage.h"

namespace {

// The Russian tables are written in UTF-8 here, the English ones in EnglishMessages.cpp; each is
// converted to CP1251 once, at its first use.
// clang-format off
// Texts of the messages -1 .. -8, in that order (item -n-1 holds message n).
constexpr const char* kBaseMsgTexts[] = {
    "Файл $1 не найден",  // -1
    "Невозможно открыть файл $1",  // -2
    "Невозможно создать файл $1",  // -3
    "Только для чтения",  // -4
    "Файл изменён. Сохранить изменения?",  // -5
    "$1 неверное целое число",  // -6
    "$1 неверное неотрицательное число",  // -7
    "$1 неверное положительное число",  // -8
};

// Texts of the messages 0 .. 6.
constexpr const char* kGeneralTexts[] = {
    "   ",  // 0
    "Выполнено в $1 с помощью QRN Solvo V$2 - база данных $3",  // 1
    "QRN Solvo Выбор",  // 2
    "Проект выполнен с помощью другой версии программы QRN Solvo",  // 3
    "Программа QRN Solvo успешно деинсталлирована",  // 4
    "Вы действительно хотите деинсталировать QRN Solvo?",  // 5
    "Вам нужны административные права для того чтобы удалить программу QRN Solvo. Удалены только преимущественные права  пользователя    ",  // 6
};

// Texts of the database messages 5000 .. 5026.
constexpr const char* kDatabaseTexts[] = {
    "Проверка  баз данных. Подождите пожалуйста...",  // 5000
    "Восстановить определение",  // 5001
    "Ошибка в базе данных '$1', код = $2.",  // 5002
    "Используется база данных '$1'",  // 5003
    "Недействительная структура базы данных в '$1'.",  // 5004
    "Отсутствующая альтернативная точка входа для базы данных '$1'",  // 5005
    "Отсутствие открытого интерфейса доступа к базам данных '$1'",  // 5006
    "'$1' не является базой данных ODBC",  // 5007
    "Разрешение отказа от базы данных '$1'",  // 5008
    "База данных '$1' только для чтения",  // 5009
    "Неизвестная ошибка при открытии базы данных '$1'.",  // 5010
    "Уровень проверки ошибки: '$1'.",  // 5011
    "Требуемое значение для '$1'.",  // 5012
    "Значение для '$1' должно быть уникальным",  // 5013
    "Некорректная версия базы данных '$1'",  // 5014
    "Недействительный логин или пароль",  // 5015
    "Выберите конкретно, что вы  не хотите удалять",  // 5016
    "Вы действительно хотите удалить'$1'? ",  // 5017
    "SQL сервер:ошибка ввода записи ",  // 5018
    "SQL сервер:Запись",  // 5019
    "SQL сервер:ошибка  удаления записи ",  // 5020
    "SQL сервер: ошибка исполнения оператора выбора",  // 5021
    "Генерующая ODBC база данных",  // 5022
    "MS Jet база данных ",  // 5023
    "База данных на SQL сервере",  // 5024
    "Текст.  файл",  // 5025
    "MySQL database",  // 5026
};

// Texts of the application messages 10000 .. 10141.
constexpr const char* kApplicationTexts[] = {
    "Страница $1",  // 10000
    "НБ $1: таблица поправок для функии разморозки (обогрев)",  // 10001
    "Модель НБ $1: таблица мощности охлажд. (RH =50%)",  // 10002
    "Модель НБ $1: таблица потреб. мощности при охлажд.(RH=50%)",  // 10003
    "Модель НБ $1: таблица мощности обогрева (RH=50%)",  // 10004
    "Модель НБ $1:таблица потреб. мощности при обогреве (RH=50%)",  // 10005
    "Т. наружн. воздуха",  // 10006
    "Модель НБ $1: таблица общей мощности охлажд. (RH=50%)",  // 10007
    "",  // 10008: not used by the program
    "",  // 10009: not used by the program
    "Деинсталлировать",  // 10010
    "НБ $1: таблица изменения мощности охлаждения",  // 10011
    "НБ $1: таблица изменения мощности обогрева",  // 10012
    "НБ $1: таблица изменения мощности охлаждения",  // 10013
    "НБ $1: таблица поправок для функии разморозки.",  // 10014
    "НБ $1: таблица изменения мощности обогрева",  // 10015
    "Проект удостоен награды за соответствие стандартам качества и совершенства.",  // 10016
    "Выберите Центр. Контроллер",  // 10017
    "CI",  // 10018
    "Текущие значения мощности при условиях и указанном коэффициенте соединения ($1%) ",  // 10019
    "Значения мощностей при условии 100%-го коэффициента соединения",  // 10020
    "Система $1:Процентное соотношение ниже $2%. Автоматическая дозаправка хладагентом невозможна.",  // 10021
    "Переименовать",  // 10022
    "Устройства AEX не влияют на подбор наружных блоков и на схему трубопроводов. Они учитываются только в схеме электрических соединений и в схеме централизованного управления.",  // 10023
    "Устройства AXD рассматриваются как внутренние блоки. Они влияют на подбор наружных блоков, схему трубопроводов, схему электрических соединений и схему централизованного управления.",  // 10024
    "определить контроллер как централизованный",  // 10025
    "Макс. растровой размер  $1x$2 пиксел",  // 10026
    "The equivalent length $2 from $1 to outdoor unit exceeds $3",  // 10027
    "The actual piping length $2 from $1 to outdoor unit exceeds $3",  // 10028
    "The total refrigerant charge $1 exceeds $2",  // 10029
    "The piping length $2 between $1 and the first branch exceeds $3",  // 10030
    "The piping length $2 between $1 and the last branch exceeds $3",  // 10031
    "The difference between the longest and shortest distance from first branch to indoor unit ($1) exceeds $2",  // 10032
    "Some piping lengths are not filled in. See pipes marked in red on the piping diagram",  // 10033
    "The total actual piping length $1 exceeds $2",  // 10034
    "Десятичная точка должна отличаться от разделителей списка  ",  // 10035
    "А Файл для импортирования  должен содержать хотя бы одно поле для чтения",  // 10036
    "$2 блок без рекуперации тепла.Не соединяется с $1",  // 10037
    "$1 не может быть соединён с $2",  // 10038
    "Некоторые системы содержат ошибки. Пока нельзя рассчитать централизов. контроллеры ",  // 10039
    "Нет решения,  которое может быть расчитано для модели с централизованным контроллером $1 ",  // 10040
    "Коэффициент соединения  $1 должен быть больше чем $2%",  // 10041
    "$1 должно быть соединение с наружным блоком ",  // 10042
    "At least one indoor unit must be connected to $1",  // 10043
    "Отчеты могут быть включены только в полностью укомплектованную систему",  // 10044
    "Невозможно подкл. более $1 устройств к этой \"гребенке\"",  // 10045
    "Не найдены \"гребенки\" с $2 подключениями, которые можно подключить к устройству $1",  // 10046
    "$1/  $2 не действителен в DBT/WBT комбинациях",  // 10047
    "$2 блок только с охлаждением. Без возможности обогрева $1",  // 10048
    "Внутр. блок соединенный  с теплообменником работает только при охлажд. Для получения теплоёмкости соедините с блоком BS.   ",  // 10049
    "Макс. значение коэф. соединения для внутр. блока $1 : $2%",  // 10050
    "ВБ используються вне рабочего диапазона в режиме охлаждения",  // 10051
    "ВБ используються вне рабочего диапазона в режиме обогрева",  // 10052
    "ВБ используются вне диапазона таблицы мощности в режиме  охлаждения",  // 10053
    "ВБ используются вне диапазона таблицы мощности в режиме обогрева",  // 10054
    "You cannot modify the piping layout of this outdoor unit, because you have chosen to enter its piping lengths manually",  // 10055
    "Cannot delete $1. It is connected to $2, for which you have chosen to enter piping lengths manually",  // 10056
    "The manually entered piping lengths contain errors. See piping diagram",  // 10057
    "Макс. расстояние от первого ответвителя до внутр. блока $1превышает",  // 10058
    "Возможно соединить только внутренние блоки $2 с $1",  // 10059
    "Макс. превышение длины трубопровода $1",  // 10060
    "Только внутренние блоки $1 могут соединяться с ПДУ  $2",  // 10061
    "Миним. знач. коэффициента соединения при установке $1ниже ВБ $2%  ",  // 10062
    "Can only edit multiple devices of the same kind",  // 10063
    "Хотя бы одна из указанных мощностей должна быть заполнена",  // 10064
    "Нет в наличии BS-блоков серии $1с индексом мощности $2 и комбинации этого внутреннего блока",  // 10065
    "Нет в наличии BS-блоков серии $1с индексом мощности $2",  // 10066
    "Cannot connect other devices to the remote controller of $1",  // 10067
    "Нет внутренних блоков серии / семейства $1, которые можно соединить с $2",  // 10068
    "Нет внутренних блоков серии / семейства $1 , обеспечивающих $2 ощутимую мощность охлаждения",  // 10069
    "Нет внутренних блоков серии / семейства $1 , обеспечивающих общую холодопроизводительность $2",  // 10070
    "Нет внутренних блоков серии / семейства $1 , обеспечивающих мощность обогрева для $2 ",  // 10071
    "Нет выбранной модели для $1",  // 10072
    "Не существует следующего внутреннего блока с ПДУ",  // 10073
    "Недоступны наружные блоки серии $1 и семейства $2",  // 10074
    "Не существует предыдущего внутр. блока с ПДУ",  // 10075
    "Нет общих опций для  моделей устройств",  // 10076
    "Отсутствует модель для $1, опции не могут быть выбраны",  // 10077
    "Нет в наличии BS-блоков серии $1, которые могут быть совместимы с $2",  // 10078
    "Наибольший индекс пропускной способности $2 перевышает $1.Соединить некоторые внутренние блоки с другими наружными блоками",  // 10079
    "Проект должен быть завершен, прежде чем вы сможете создать отчет, включающий в себя список материалов, детали внутренних и наружных блоков ",  // 10080
    "В начале уберите пульт дистанционного управления от выбранных опций ",  // 10081
    "Сначала уберите выносной датчик из выбранных опций",  // 10082
    "Проект должен быть завершен перед экспортом отчета ",  // 10083
    "The maximum equivalent length to the first branch $1 exceeds $2, but size up of intermediate branches is not yet supported for heat recovery systems",  // 10084
    "AEX devices and devices connected via an option board must be added directly to the outdoor unit",  // 10085
    "Устройство AXD должно быть подключено к пульту дистанционного управления внутреннего блока",  // 10086
    "Выберите центр. контроллер для $1 ",  // 10087
    "Внесите название",  // 10088
    "Вы действительно хотите удалить'$1'? Он уже подсоединён к наружному блоку",  // 10089
    "Вы действительно хотите удалить выбранные внутренние блоки? Некоторые уже соединены с наружными блоками ",  // 10090
    "When you choose to enter piping lengths manually, you can no longer modify the piping layout. Continue?",  // 10091
    "Использовать опции  $1 по умолчанию. Некоторые опции могут быть потеряны. Продолжить?",  // 10092
    "Вы действительно хотите возратить схему трубопроводов к оригинальному размещению. ",  // 10093
    "All the piping lenghts you entered may be lost. Continue?",  // 10094
    "Основной",  // 10095
    "Индекс мощности",  // 10096
    "Ограниченный",  // 10097
    "Только охлаждение",  // 10098
    " (first value '$1')",  // 10099
    "Только обогрев",  // 10100
    "Тепловой насос",  // 10101
    "Рекуперация тепла",  // 10102
    "Интеллектуальный",  // 10103
    "различные значения",  // 10104
    "фаза",  // 10105
    "Непроверенный",  // 10106
    "BS-блок",  // 10107
    "Other device",  // 10108
    "\"Гребенка\"",  // 10109
    "Внутренний блок",  // 10110
    "Соединение",  // 10111
    "Наружный блок ",  // 10112
    "Проект",  // 10113
    "AEX",  // 10114
    "Принтер не соответствует текущим установкам",  // 10115
    "Принтеры не поддерживаються в  Windows",  // 10116
    "Стандартные опции не могут быть удалены",  // 10117
    "Обратите внимание на уровень комфорта в режиме обогрева при выборе свыше $1%",  // 10118
    "Невозможно запустить приложение электронной таблицы",  // 10119
    "Невозможно запустить word-процессор ",  // 10120
    "Отчет создан, но проект не сохранен. Не забудьте сохранить перед закрытием программы",  // 10121
    "Проект не импортирован: файл $1 содержит ошибки.\n\n$2",  // 10122
    "Проект экспортирован в файл $1, но формат JSON не передает следующее:\n\n$2",  // 10123
    "Проект $1 был поврежден. При открытии исправлено следующее; проверьте результаты и сохраните проект:\n\n$2",  // 10124
    "$1 был подключен к элементу, которого нет в проекте, и отключен",  // 10125
    "$1 был подключен сам к себе или по кругу и отключен",  // 10126
    "$1 был подключен к элементу $2, к которому его подключать нельзя, и отключен",  // 10127
    "$1 был подключен слишком глубоко и отключен",  // 10128
    "Трубопровод системы $1 не соответствовал подключениям и проложен заново; введенные длины участков этой системы сброшены",  // 10129
    "Система $1: удалены записи трубопровода, не входящие в ее трубопровод ($2)",  // 10130
    "Система $1: записи трубопровода, отнесенные к другой системе, возвращены ($2)",  // 10131
    "Удалены записи трубопровода, не относящиеся ни к одной системе ($1)",  // 10132
    "$1: недопустимое значение (поле \"$2\") заменено на $3",  // 10133
    "Система $1: недопустимая длина участка трубопровода к элементу \"$2\" сброшена, длина не введена",  // 10134
    "$1: модель, записанная в проекте, не найдена в каталоге; выбор модели сброшен",  // 10135
    "Система $1: у начальной записи трубопровода (наружного блока) была ссылка на родителя; ссылка удалена",  // 10136
    "Не удалось открыть файл $1: $2",  // 10137
    "Файл $1 не является проектом QRN Solvo или поврежден.$2",  // 10138
    "Не удалено: $1",  // 10139
    "пакет $1 (удаляется командой: sudo apt remove $2)",  // 10140
    "файл не найден",  // 10141
};

// clang-format on

static_assert(std::size(kBaseMsgTexts) ==
              static_cast<std::size_t>(kBaseMsgLast - kBaseMsgFirst + 1));
// As with the base table, the general table must hold exactly one text per number of its range, so
// 0 .. 6 needs seven items. A line added to or dropped from the table stops the build, instead of
// shifting every later message onto the wrong number.
static_assert(std::size(kGeneralTexts) ==
              static_cast<std::size_t>(kGeneralMsgLast - kGeneralMsgFirst + 1));
// The database range 5000 .. 5026 needs 27 items, including the ones whose text is in English.
static_assert(std::size(kDatabaseTexts) ==
              static_cast<std::size_t>(kDatabaseMsgLast - kDatabaseMsgFirst + 1));
// The application range 10000 .. 10141 needs 142 items, which is why the unused 10008 and 10009
// keep empty placeholders.
static_assert(std::size(kApplicationTexts) ==
              static_cast<std::size_t>(kApplicationMsgLast - kApplicationMsgFirst + 1));

// Each text is converted with Cp1251FromUtf8 in the order given, so item i of the result still
// belongs to the same message number as item i of the source array.
std::vector<std::string> ToCp1251(std::span<const char* const> texts) {
  std::vector<std::string> converted;
  converted.reserve(texts.size());
  for (const char* text : texts) converted.push_back(Cp1251FromUtf8(text));
  return converted;
}

// One range's texts in the two languages, each converted on its first use.
class CTLanguageTables {
 public:
  // The spans only view the pointer arrays; nothing is converted until Current first asks for that
  // language.
  CTLanguageTables(std::span<const char* const> russian, std::span<const char* const> english)
      : russian_(russian), english_(english) {}

  // The table of the current program language.
  const std::vector<std::string>& Current() const {
    // The language is read on every call, so a later language change switches to the other table.
    // A table, once converted, stays cached and is never rebuilt.
    if (ProgramLanguage() == kLanguageEnglish) {
      // call_once lets concurrent first calls convert the table exactly once; the other callers
      // wait, then read the finished table.
      std::call_once(englishFlag_, [this] { englishTable_ = ToCp1251(english_); });
      return englishTable_;
    }
    // Any language other than English falls back to the Russian table.
    std::call_once(russianFlag_, [this] { russianTable_ = ToCp1251(russian_); });
    return russianTable_;
  }

 private:
  // Unconverted sources: the Russian arrays of this file and the English ones from
  // EnglishMessages, kept for the first conversion.
  std::span<const char* const> russian_;
  std::span<const char* const> english_;
  // The flags and tables are mutable so that Current can stay const while it fills the cache on
  // first use.
  mutable std::once_flag russianFlag_;
  mutable std::once_flag englishFlag_;
  mutable std::vector<std::string> russianTable_;
  mutable std::vector<std::string> englishTable_;
};

// A function-local static builds each range's pair of tables once, on first use, with thread-safe
// initialisation. This base table is read only by BaseMsgText and is not registered with TBaseMsg.
const std::vector<std::string>& BaseMsgTable() {
  static const CTLanguageTables tables(kBaseMsgTexts, EnglishBaseMsgTexts());
  return tables.Current();
}

// The general range's tables, read through the callback that RegisterBuiltinMessages installs.
const std::vector<std::string>& GeneralTable() {
  static const CTLanguageTables tables(kGeneralTexts, EnglishGeneralTexts());
  return tables.Current();
}

// The database range's tables, built the same way on first lookup.
const std::vector<std::string>& DatabaseTable() {
  static const CTLanguageTables tables(kDatabaseTexts, EnglishDatabaseTexts());
  return tables.Current();
}

// The application range's tables; the English side comes from EnglishApplicationTexts.
const std::vector<std::string>& ApplicationTable() {
  static const CTLanguageTables tables(kApplicationTexts, EnglishApplicationTexts());
  return tables.Current();
}

// Item `index` of a table with the range's character set; nothing outside the table.
void TableItem(const std::vector<std::string>& table, long index, int itemCharset, int& charset,
               std::string& text) {
  // Both outputs are reset first, so an index outside the table leaves charset 0 and an empty text
  // instead of the caller's earlier values.
  charset = 0;
  text.clear();
  // Negative indexes arrive from BaseMsgText: number 0 gives -1 and any positive number gives
  // less, so they return nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return;
  // The range's character set is reported only for a text that was actually found.
  charset = itemCharset;
  text = table[static_cast<std::size_t>(index)];
}

}  // namespace

// Base numbers run downwards, so the index is -number - 1: -1 maps to item 0 and -8 to item 7. The
// widening to long happens before the negation.
void BaseMsgText(int number, int& charset, std::string& text) {
  // The base range reports character set 0, not kCyrillicCharset, even for the Russian texts.
  TableItem(BaseMsgTable(), -static_cast<long>(number) - 1, 0, charset, text);
}

// Each range is registered with its own first and last number, and each callback subtracts that
// first number to get its index. Lookups through TBaseMsg for these ranges find their texts only
// after this has run.
void RegisterBuiltinMessages() {
  TBaseMsg::RegisterRange(
      [](int number, int& charset, std::string& text) {
        // Message 3 reads item 3. General and database texts report kCyrillicCharset when found.
        TableItem(GeneralTable(), number - kGeneralMsgFirst, kCyrillicCharset, charset, text);
      },
      kGeneralMsgFirst, kGeneralMsgLast);
  TBaseMsg::RegisterRange(
      [](int number, int& charset, std::string& text) {
        // The offset makes 5013 read item 13 of the database table.
        TableItem(DatabaseTable(), number - kDatabaseMsgFirst, kCyrillicCharset, charset, text);
      },
      kDatabaseMsgFirst, kDatabaseMsgLast);
  TBaseMsg::RegisterRange(
      [](int number, int& charset, std::string& text) {
        // Application texts report character set 0, like the base ones. For example, 10022 reads
        // item 22 and 10008 reads its empty placeholder.
        TableItem(ApplicationTable(), number - kApplicationMsgFirst, 0, charset, text);
      },
      kApplicationMsgFirst, kApplicationMsgLast);
}
