// The texts of the main window, its menus and tabs, the words the windows share, the long hints,
// the explanations and the names of the user's actions.
#include <span>

#include "i18n/ProgramTexts.h"

// Returns the texts of the main window as a span over a static constexpr array that lives for the
// whole program, each entry being a TTextId with its Russian and then English string. The groups
// are shared words, menu and tab captions, per-tab labels, status-bar hints, explanation topics,
// refusal messages, and action names for the Edit menu's Undo and Redo. Some texts hold $1 and $2
// markers that whoever uses them must fill, and both languages keep the same markers. Menu and
// button texts carry an & in each language before that language's own letter.
std::span<const LTProgramText> WindowTexts() {
  using enum TTextId;
  // clang-format off
  static constexpr LTProgramText kTexts[] = {
      // Words many windows share.
      {kName, "Название", "Name"},
      {kModel, "Модель", "Model"},
      {kSeries, "Серии", "Series"},
      {kSeriesSingle, "Серия", "Series"},
      {kSystem, "Система", "System"},
      {kFanCoil, "Фанкойл", "Model"},
      {kCapacityIndex, "Индекс мощности", "Capacity index"},
      {kCombination, "Комбинация", "Combination"},
      {kCooling, "Охлаждение", "Cooling"},
      {kHeating, "Обогрев", "Heating"},
      {kPowerSupplyShort, "ИП", "Power supply"},
      {kManualSelection, "Ручной выбор", "Manual selection"},
      {kSelectOptions, "Выбрать опции", "Select Options"},
      {kNotSet, "не задано", "not set"},
      {kLength, "Длина", "Length"},
      {kAbbreviations, "Аббревиатуры", "Abbreviations"},
      {kOutdoorUnitLabel, "Наружный блок ", "Outdoor unit"},
      {kRenameMenu, "Переименовать...", "Rename..."},
      {kVertical, "Вертикально", "Vertical"},
      {kButtonAdd, "Добавить", "Add"},
      {kButtonEdit, "Изменить", "Edit"},
      {kButtonDelete, "Удалить", "Delete"},
      {kButtonCopy, "Копировать", "Copy"},
      {kButtonAddKey, "&Добавить", "&Add"},
      {kButtonCloseKey, "&Закрыть", "&Close"},
      {kProjectName, "Название проекта", "Project name"},
      {kProjectReference, "Контакт", "Contact"},
      {kClientName, "Имя клиента", "Client name"},
      {kClientAddress, "Адрес клиента", "Client address"},
      {kAllFilesFilter, "Все файлы (*.*)", "All files (*.*)"},
      {kCopyOf, "Копия", "Copy of"},

      // The main window.
      {kTabIndoor, "Внутренние Блоки", "Indoor Units"},
      {kTabOutdoor, "Наружные блоки", "Outdoor Units"},
      {kTabPiping, "Трубопровод", "Piping"},
      {kTabWiring, "Электропроводка ", "Wiring"},
      {kTabCentral, "Централизованные Контроллеры", "Central Controllers"},
      {kTabReports, "Отчеты", "Reports"},
      {kMenuFile, "&Файл", "&File"},
      {kMenuNew, "&Новый", "&New"},
      {kMenuOpen, "&Открыть…", "&Open..."},
      {kMenuSave, "&Сохранить", "&Save"},
      {kMenuSaveAs, "Сохранить &как…", "Save &As..."},
      {kMenuImportJson, "&Импорт проекта из JSON...", "&Import Project from JSON..."},
      {kMenuExportJson, "&Экспорт проекта в JSON...", "&Export Project to JSON..."},
      {kMenuPreferences, "&Параметры…", "&Preferences..."},
      {kMenuExit, "В&ыход", "E&xit"},
      {kMenuEdit, "&Правка", "&Edit"},
      {kMenuUndo, "&Отменить", "&Undo"},
      {kMenuRedo, "&Повторить", "&Redo"},
      {kMenuHelp, "&Справка", "&Help"},
      {kMenuAbout, "&О программе", "&About"},

      // The indoor tab.
      {kIndoorTabRefrigerant, "Хладагент", "Refrigerant"},
      {kIndoorTabAward, "Награда", "Award"},
      {kIndoorTabOtherDevice, "Другое устройство", "Other device"},
      {kIndoorTabAddVentilation, "Добавить AEX", "Add AEX"},

      // The outdoor tab and its selection panel.
      {kOutdoorTabUnconnected, "Неподсоединенные вн. блоки", "Unconnected indoor units"},
      {kSelectionCoolOutdoorTemp, "Т. наружн. воздуха при охлажд.", "Outdoor temp. in cooling"},
      {kSelectionCoolingCapacity, "Мощность охлаждения", "Cooling capacity"},
      {kSelectionHeatOutdoorTemp, "Т. наружн. воздуха при обогреве", "Outdoor temp. in heating"},
      {kSelectionHeatingCapacity, "Мощность обогрева (с учетом размораживания)  ",
       "Heating capacity (incl. defrost)"},
      {kSelectionRoomCooling, "Охлажд. в помещении", "Room, cooling"},
      {kSelectionTotalCooling, "Суммарная мощн. охлажд.", "Total cooling capacity"},
      {kSelectionSensibleCooling, "Ощутимая мощн. охлажд", "Sensible cooling capacity"},
      {kSelectionRoomHeatTemp, "Т. в помещении при обогреве", "Room temp. in heating"},

      // The piping tab.
      {kPipingTabEnterLength, "Ввести длину трубы...", "Enter Piping Length..."},
      {kPipingTabReset, "Сброс", "Reset"},
      {kPipingTabNotes, "Пояснения", "Notes"},
      {kPipingTabZoomOut, "Уменьшить (Ctrl + колесо, Ctrl + -)", "Zoom out (Ctrl + wheel, Ctrl + -)"},
      {kPipingTabZoomIn, "Увеличить (Ctrl + колесо, Ctrl + +)", "Zoom in (Ctrl + wheel, Ctrl + +)"},
      {kPipingTabFit, "По размеру", "Fit"},
      {kPipingTabFitHint, "Вся схема в окне (Ctrl + 0)", "Whole diagram in the window (Ctrl + 0)"},
      {kPipingTabErrors, "Трубопровод еще не завершен", "Piping not yet complete"},
      {kPipingTabCannotMove, "Это соединение не возможно перемещать влево",
       "This joint cannot be moved to the left"},
      {kPipingTabChargeEstimate, "не задано (оценка $1)", "not set (estimate $1)"},
      {kPipingTabSummary, "Общая длина труб: $1   Дополнительная заправка: $2",
       "Total pipe length: $1   Additional charge: $2"},

      // The wiring tab.
      {kWiringTabPreviousRemote, "Пульт дистанц. управления предыдущий",
       "Remote controller of the previous unit"},
      {kWiringTabNextRemote, "Пульт дистанц. управления следующий",
       "Remote controller of the next unit"},
      {kWiringTabNoRemote, "Нет проводного пульта управления", "No wired remote controller"},

      // The central-control tab.
      {kCentralTabManagement, "Система управления", "Management system"},
      {kCentralTabControllers, "Централизованные контроллеры", "Central controllers"},
      {kCentralTabRequired, "Запрошенный номер", "Required number"},
      {kCentralTabSystems, "Наружные блоки", "Outdoor units"},
      {kCentralNone, "Нет...", "None..."},

      // The reports tab.
      {kReportsTabSystems, "Системы", "Systems"},
      {kReportsTabAllSystems, "Все системы", "All systems"},
      {kReportsTabReport, "Отчет", "Report"},
      {kReportsTabOpenReport, "Открыть отчет", "Open report"},
      {kReportsTabOpenExport, "Открыть экспорт", "Open export"},
      {kReportsTabDistributor, "Дистрибьютор...", "Distributor..."},
      {kReportsTabCreate, "Создать отчет", "Create report"},
      {kReportsTabExport, "Экспорт", "Export"},
      {kReportsTabExportDxf, "Экспорт схем в DXF", "Export diagrams to DXF"},
      {kReportsTabIncomplete, "Проект еще не завершен", "Project not yet complete"},
      {kReportsTabToCorrect, "Состояние должно быть исправлено", "What must be corrected"},
      {kReportsTabNotComplete, " - не завершено", " - not complete"},

      // The long hints the status bar shows for the main window's controls.
      {kHintProjectName, "Название проекта: стоит в заголовке отчета и в имени файла",
       "Project name: shown in the title of the report and in the file name"},
      {kHintProjectReference, "Контакт: кто ведет проект (нужен для сохранения)",
       "Contact: who runs the project (needed to save it)"},
      {kHintClientName, "Имя клиента (нужно для сохранения)",
       "Client's name (needed to save the project)"},
      {kHintClientAddress, "Адрес клиента для отчета", "Client's address for the report"},
      {kHintRefrigerant, "Хладагент проекта: определяет серии наружных и внутренних блоков",
       "The project's refrigerant: decides the series of the outdoor and indoor units"},
      {kHintIndoorList,
       "Внутренние блоки проекта: двойной щелчок изменяет, Delete удаляет, перетаскивание меняет "
       "порядок; щелчок по заголовку столбца объясняет его",
       "The project's indoor units: a double click edits, Delete deletes, dragging changes the "
       "order; a click on a column header explains the column"},
      {kHintAddIndoor, "Добавить внутренние блоки", "Add indoor units"},
      {kHintAddAdapter, "Добавить устройства, подключаемые через адаптер",
       "Add devices connected through an adapter"},
      {kHintAddVentilation, "Добавить вентиляционные установки", "Add ventilation units"},
      {kHintEditIndoor, "Изменить выбранные блоки", "Edit the selected units"},
      {kHintDeleteIndoor, "Удалить выбранные блоки", "Delete the selected units"},
      {kHintAbbreviations, "Объяснение сокращений в заголовках столбцов",
       "What the abbreviations in the column headers stand for"},
      {kHintProjectTree,
       "Системы проекта: перетащите блок на систему, коробку BS или другой блок, чтобы "
       "подсоединить его",
       "The project's systems: drag a unit onto a system, a BS box or another unit to connect it"},
      {kHintUnconnected, "Блоки, еще не подсоединенные к системе: перетащите их в дерево проекта",
       "Units not yet connected to a system: drag them into the project tree"},
      {kHintAddSystem, "Добавить систему с наружным блоком", "Add a system with an outdoor unit"},
      {kHintEditSystem, "Изменить выбранную систему или блок", "Edit the selected system or unit"},
      {kHintDeleteSystem, "Удалить выбранную систему или блок",
       "Delete the selected system or unit"},
      {kHintCopySystem, "Копировать выбранную систему со всеми ее блоками",
       "Copy the selected system with all its units"},

      // The explanation window's topics and the tabs' explanations.
      {kExplainDiversityTitle, "Варианты решений", "Solution Variants"},
      {kExplainDiversityText,
       "Вариант решения: Работа каждого внутреннего блока, в случае неодновременной работы "
       "всех блоков",
       "Solution variant: how each indoor unit works when the units do not all run at the same "
       "time"},
      {kExplainDiversityNote,
       "Примечание: Вариант выбора одного из возможных решений зависит от тепловых нагрузок "
       "и тепловыделения самого здания",
       "Note: which of the possible solutions to choose depends on the heat loads and on the heat "
       "gains of the building itself"},
      {kExplainDischargeTitle, "Температура Нагнетания", "Discharge Temperature"},
      {kExplainDischargeAttention, "Внимание:", "Attention:"},
      {kExplainDischargeText,
       "Вводимая температура на всасывании это температура в помещении в начале работы "
       "цикла разогрева. Например, после оснанова в выходные, в понедельник утром в 6 ч. "
       "утра.",
       "The suction temperature entered is the room temperature when the warm-up starts, for "
       "example at 6 a.m. on Monday after the weekend stop."},
      {kExplainDischargeMinimum,
       "Помните, что миним. значение температуры для работы внутри помещения 15°CDB.",
       "Remember that the lowest room temperature for operation is 15°CDB."},
      {kExplainPipingTitle, "Пояснения к схеме трубопровода", "Notes on the Piping Diagram"},
      {kExplainIndoorTab1,
       "Здесь перечислены все внутренние блоки проекта. Кнопка \"Добавить\" создаёт блок: "
       "задайте для него требуемую мощность охлаждения и обогрева и условия в помещении.",
       "All indoor units of the project are listed here. The \"Add\" button creates a unit: "
       "enter the cooling and heating capacities it must provide and the room conditions."},
      {kExplainIndoorTab2,
       "Модель блока подбирается, когда блок подсоединён к наружному блоку на вкладке "
       "\"Наружные блоки\". Двойной щелчок по строке открывает блок для изменения, "
       "клавиша Delete удаляет выбранные блоки, порядок строк меняется перетаскиванием.",
       "A unit's model is selected once the unit is connected to an outdoor unit on the "
       "\"Outdoor Units\" tab. A double click on a row opens the unit for editing, the Delete key "
       "deletes the selected units, and dragging changes the order of the rows."},
      {kExplainOutdoorTab1,
       "Кнопка \"Добавить\" создаёт систему с наружным блоком. Перетащите внутренние блоки "
       "из списка неподсоединённых блоков на систему, BS-блок или гребенку, чтобы "
       "подсоединить их.",
       "The \"Add\" button creates a system with an outdoor unit. Drag indoor units from the list "
       "of unconnected units onto a system, a BS box or a header to connect them."},
      {kExplainOutdoorTab2,
       "Двойной щелчок или кнопка \"Изменить\" открывает выбранный элемент, клавиша Delete "
       "удаляет его. Значок ошибки или предупреждения означает, что подбор не завершён; "
       "причина показана в строке состояния.",
       "A double click or the \"Edit\" button opens the selected item, the Delete key deletes "
       "it. An error or warning icon means that the selection is not complete; the status bar "
       "says why."},
      {kExplainPipingTab1,
       "Схема показывает трубопровод выбранной системы: наружный блок, разветвители, "
       "гребенки, BS-блоки и внутренние блоки с диаметрами труб (жидкость x газ).",
       "The diagram shows the piping of the selected system: the outdoor unit, the branch joints, "
       "headers, BS boxes and indoor units with the pipe diameters (liquid x gas)."},
      {kExplainPipingTab2,
       "Щелчок по элементу называет его над схемой. В вертикальном расположении двойной "
       "щелчок по блоку переносит его ветвь влево; кнопка \"Сброс\" восстанавливает "
       "исходную схему.",
       "A click on an item names it above the diagram. In the vertical layout a double click on "
       "a unit moves its branch to the left; the \"Reset\" button restores the original layout."},
      {kExplainPipingTab3,
       "Если длины труб системы вводятся вручную, двойной щелчок по элементу открывает ввод "
       "длины трубы, идущей к нему сверху; трубы без длины показаны красным.",
       "When the system's pipe lengths are entered by hand, a double click on an item opens the "
       "entry of the length of the pipe leading to it from above; pipes without a length are "
       "shown in red."},
      {kRefusalOutdoorTab, "Сначала добавьте внутренние блоки на вкладке \"Внутренние Блоки\"",
       "First add indoor units on the \"Indoor Units\" tab"},
      {kRefusalPipingTab,
       "Трубопровод доступен, когда подобрана хотя бы одна система без серьёзных ошибок",
       "The piping opens once at least one system is selected without serious errors"},
      {kRefusalOtherTabs, "Вкладка доступна, когда хотя бы одна система подобрана без ошибок",
       "The tab opens once at least one system is selected without errors"},

      // The names of the user's actions, as the Edit menu shows them after Undo and Redo.
      {kActionChooseRefrigerant, "выбрать хладагент", "choose refrigerant"},
      {kActionEditProjectData, "изменить данные проекта", "edit project data"},
      {kActionAddUnits, "добавить блоки", "add units"},
      {kActionEdit, "изменить", "edit"},
      {kActionEditUnits, "изменить блоки", "edit units"},
      {kActionDelete, "удалить", "delete"},
      {kActionDeleteUnits, "удалить блоки", "delete units"},
      {kActionMove, "переместить", "move"},
      {kActionAddSystem, "добавить систему", "add system"},
      {kActionCopy, "копировать", "copy"},
      {kActionRename, "переименовать", "rename"},
      {kActionEnterLength, "ввести длину", "enter length"},
      {kActionEditPiping, "изменить трубопровод", "edit piping"},
      {kActionResetPiping, "сбросить трубопровод", "reset piping"},
      {kActionChooseOptions, "выбрать опции", "choose options"},
      {kActionChooseRemote, "выбрать пульт", "choose remote controller"},
      {kActionChooseManagement, "выбрать систему управления", "choose management system"},
      {kActionChooseCentral, "выбрать центральный контроллер", "choose central controller"},
      {kActionMoveSystem, "переместить систему", "move system"},
      {kActionChangeControlLine, "изменить линию управления", "change control line"},
      {kActionChooseSystemController, "выбрать контроллер системы", "choose system controller"},
  };
  // clang-format on
  return kTexts;
}
