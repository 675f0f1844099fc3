// The texts of the dialogs: the placement dialogs, the options, the branch length, the series
// chooser, the print parameters, the About box and the file choosers.
#include <span>

#include "i18n/ProgramTexts.h"

// Returns a span over one static constexpr array, so the entries are built at compile time and the
// span stays valid for the life of the process. The using-enum lets the ids be written without
// their TTextId prefix. Each entry pairs an id with its Russian text in UTF-8 and its English
// text; ConvertedTexts turns both into CP1251 at the first lookup. Adjacent string literals join
// into a single text, so an entry split over several lines is still one text. Spaces inside and at
// the end of texts are kept exactly as written.
std::span<const LTProgramText> DialogTexts() {
  using enum TTextId;
  // clang-format off
  static constexpr LTProgramText kTexts[] = {
      // What the placement dialogs share.
      {kDifferentValuesExplanation,
       "Данные, отмеченные коричневым, имеют различные значения для вн. блоков. Если вы изменили  "
       "значения, эти данные не будут исправлены. ",
       "Values marked in brown differ among the units edited together; a value you leave as it "
       "is stays as each unit has it."},

      // The indoor unit dialog.
      {kIndoorDialogCaption, "Редактировать выбранный внутренний блок", "Edit Selected Indoor Unit"},
      {kIndoorDialogCriteria, "Критерий для расчета", "Design Criteria"},
      {kIndoorDialogSensibleRequired, "Треб. ощутимая мощность", "Req. sensible capacity"},
      {kIndoorDialogTotalRequired, "Треб. суммарная мощность", "Req. total capacity"},
      {kIndoorDialogHeatingRequired, "Требуемая мощность", "Req. capacity"},

      // The outdoor system dialog.
      {kOutdoorDialogCaption, "Редактировать выбранный наружный блок", "Edit Selected Outdoor Unit"},
      {kOutdoorDialogNameHint, "Наименование наружного блока", "Name of the outdoor unit"},
      {kOutdoorDialogSeriesHint, "Серия наружных блоков", "Series of outdoor units"},
      {kOutdoorDialogFamilyHint, "Тип наружного блока", "Kind of outdoor unit"},
      {kOutdoorDialogCombination, "Комбинация %", "Combination %"},
      {kOutdoorDialogCombinationHint, "Процентное соотношение", "Combination ratio"},
      {kOutdoorDialogHighRatio, "Отменить комбинацию наружного блока %",
       "Allow higher combination %"},
      {kOutdoorDialogHighRatioHint,
       "Допустимое процентное соотношение >макс. значение в таблице совместимости",
       "Allow a combination ratio above the maximum of the compatibility table"},
      {kOutdoorDialogMaximum, "Максимум", "Maximum"},
      {kOutdoorDialogMaximumHint, "Максимальное процентное соотношение",
       "Maximum combination ratio"},
      {kOutdoorDialogCoolTempHint, "Расчет. Т.  наружн. воздуха в режиме охлажд.",
       "Design outdoor air temperature in cooling"},
      {kOutdoorDialogHeatTempHint, "Расчет. Т. наружн. воздуха в режиме обогрева",
       "Design outdoor air temperature in heating"},
      {kOutdoorDialogPipingLength, "Эквивалентная длина труб", "Equivalent piping length"},
      {kLongestPipingExplanation, "Наибольшое расстояние между ВБ и НБ",
       "Longest distance between the indoor and the outdoor unit"},
      {kOutdoorDialogFirstBranch, "Первый ответвитель  ВБ", "First branch to indoor"},
      {kOutdoorDialogFirstBranchHint, "Расстояние от первого ответвителя до внутр. блоков",
       "Distance from the first branch to the indoor units"},
      {kOutdoorDialogHigher, "Выше", "Higher"},
      {kOutdoorDialogSameLevel, "Один  уровень", "Same level"},
      {kOutdoorDialogLower, "Ниже", "Lower"},
      {kOutdoorDialogManualPiping, "Вводить длины участков трубопровода вручную",
       "Enter individual piping lengths manually"},
      {kOutdoorDialogManualPipingHint, "Отметьте, чтобы ввести длину каждого участка трубопровода",
       "Check to enter the lengths of the individual piping pieces"},
      {kOutdoorDialogTree, "Система и подключаемые к ней устройства ",
       "System and the devices connected to it"},
      {kOutdoorDialogAvailable, "Наличие внутренних блоков", "Available indoor units"},
      {kOutdoorDialogAvailableHint, "Не указаны внутр. блоки  для наружного блока.  ",
       "Indoor units not yet connected to an outdoor unit"},
      {kOutdoorDialogConnections, "подключения", "connections"},
      {kOutdoorDialogAddHeader, "Добавить \"гребенку\" ", "Add Header"},
      {kOutdoorDialogAddBox, "Добавить BS-блок", "Add BS Box"},
      {kOutdoorDialogDelete, "Удалить выбранное устройство", "Delete Selected Device"},
      {kOutdoorDialogDefrostNote, "(с учетом режима размораживания)", "(incl. defrost)"},
      {kOutdoorDialogOutdoorTemp, "Т. наружн. воздуха по сух. термометру",
       "Outdoor air temperature (dry bulb)"},
      {kOutdoorDialogLevel, "Положение наружн. блока по отношению к внутренним ",
       "Level of the outdoor unit against the indoor units"},
      {kOutdoorDialogCapacity, "Фактическая  мощность", "Actual Capacity"},
      {kOutdoorDialogActual, "Текущий", "Actual"},
      {kOutdoorDialogModelMaximum, "Максимум для модели", "Model maximum"},
      {kOutdoorDialogExplanation1,
       "Переместите внутр.блоки со списка \"Наличие внутренних блоков\" на наружный блок, BS-блок "
       "или \"гребенка\" для подсоединения блоков. Действуйте в обратном порядке для отсоединения.",
       "Drag indoor units from the list \"Available indoor units\" onto the outdoor unit, a BS box "
       "or a header to connect them. Drag them back to disconnect them."},
      {kOutdoorDialogExplanation2,
       "Нажмите кнопку  \"гребенка\" для вставки с требуемым количеством подключений и  BS-блоков",
       "Press the header button to insert a header with the number of connections chosen, and the "
       "BS box button to insert a BS box"},

      // The BS box dialog.
      {kBoxDialogCaption, "Редактировать выбранный BS-блок", "Edit Selected BS Box"},
      {kBoxDialogExplanation,
       "Для соединения блоков перетащите вн. блоки из списка \"наличие внутренних блоков\" на блок "
       "BS. Для отсоедин. блоков действуйте в обратном порядке.",
       "To connect units, drag indoor units from the list \"Available indoor units\" onto the BS "
       "box. Drag them back to disconnect them."},
      {kBoxDialogSelected, "Подобранный BS-блок", "Selected BS Box"},
      {kBoxDialogMaxIndex, "Макс. индекс мощности", "Max. capacity index"},
      {kBoxDialogActualIndex, "Факт. индекс мощности", "Actual capacity index"},

      // The ventilation unit and adapter device dialogs and the series chooser.
      {kVentilationDialogCaption, "Редактировать выбор устройства AEX",
       "Edit AEX Device Selection"},
      {kVentilationDialogAddHint, "Добавить устройство AEX", "Add an AEX device"},
      {kVentilationDialogModelHint, "Модель устройства AEX", "AEX device model"},
      {kAdapterDialogCaption, "Редактировать выбор другого устройства",
       "Edit Other Device Selection"},
      {kAdapterDialogAddHint, "Добавить устройство", "Add a device"},
      {kAdapterDialogAdapter, "Плата опций HXB 415", "HXB 415 option board"},
      {kAdapterDialogBoard, "Плата опций", "Option Board"},
      {kChooseSeriesGroup, "Выберите серию", "Choose Series"},
      {kChooseSeriesAexHint, "Добавить устройства AEX", "Insert AEX devices"},
      {kChooseSeriesAxdHint, "Добавить устройства AXD", "Insert AXD devices"},

      // The options dialog.
      {kOptionDialogCaption, "Используемые опции", "Options Used"},
      {kOptionDialogAllowedHint, "Список разрешенных опций для блока",
       "The options allowed for the unit"},
      {kOptionDialogSelect, "Выбрать", "Select"},
      {kOptionDialogRemove, "Переместить", "Remove"},
      {kOptionDialogAllowed, "Разрешенные опции", "Allowed options"},
      {kOptionDialogSelected, "Выбранные опции", "Selected options"},

      // The branch length dialog.
      {kBranchDialogCaption, "Ввод длины трубы", "Enter Piping Length"},
      {kBranchDialogPipeFromTo, "Труба от «$1» до «$2»", "Pipe from \"$1\" to \"$2\""},
      {kBranchDialogPipeTo, "Труба до «$1»", "Pipe to \"$1\""},

      // The print parameters.
      {kPrintCaption, "Параметры для печати", "Print Parameters"},
      {kPrintDistributor, "Имя и адрес дистрибьютора", "Distributor's Name and Address"},
      {kPrintLine, "Линия $1", "Line $1"},
      {kPrintLineHint, "Имя и адрес $1", "Name and address $1"},
      {kPrintLogo, "Лого дистрибьютора", "Distributor's Logo"},
      {kPrintFileName, "Имя файла", "File name"},
      {kPrintWidth, "Ширина", "Width"},
      {kPrintHeight, "Высота", "Height"},
      {kPrintMaximum, "макс.", "max."},
      {kPrintSizeNote, "Размеры (масштаб рис. до 300 dpi ) ", "Size (picture scaled to 300 dpi)"},
      {kPrintBrowse, "Обзор...", "Browse..."},
      {kPrintClear, "Очистить", "Clear"},
      {kPrintChooseLogo, "Выбрать лого", "Choose Logo"},
      {kPrintBitmapFilter, "Файлы битового отображения (*.bmp)", "Bitmap files (*.bmp)"},

      // The About box.
      {kAboutCaption, "О программе", "About"},
      {kAboutUnknown, "неизвестна", "unknown"},
      {kAboutVersion, "Версия $1", "Version $1"},
      {kAboutDataVersion, "Версия данных каталога: $1", "Catalogue data version: $1"},
      {kAboutLanguage, "Язык: Русский", "Language: English"},
      {kAboutRights,
       "Программа подбора оборудования QRN. Распространяется на условиях GNU General Public "
       "License версии 2; Qt и dxflib используются на тех же условиях.",
       "Equipment selection program for QRN. Distributed under the GNU General Public License, "
       "version 2; Qt and dxflib are used under the same licence."},

      // The file choosers.
      {kFileOpenProject, "Открыть Проект", "Open Project"},
      {kFileSaveProject, "Сохранить Проект", "Save Project"},
      {kFileProjectFilter, "Проектный файл (*.qrn)", "Project file (*.qrn)"},
      {kFileImportJson, "Импорт проекта из JSON", "Import Project from JSON"},
      {kFileExportJson, "Экспорт проекта в JSON", "Export Project to JSON"},
      {kDesignWrittenTo, "Проект записан в JSON: $1", "Project written to JSON: $1"},
      {kFileKindFolder, "Папка", "Folder"},
      {kFileKindFile, "Файл", "File"},
      {kFileKindOfType, "Файл $1", "$1 File"},
      {kFileJsonFilter, "Проект в формате JSON (*.json)", "Project in JSON format (*.json)"},
      {kFileCreateReport, "Создать Отчет", "Create Report"},
      {kFileReportFilter, "Файл с отчетом (*.rtf)", "Report file (*.rtf)"},
      {kFileExportReport, "Отчет об экспорте", "Export Report"},
      {kFileCsvFilter, "CSV файлы (*.csv)", "CSV files (*.csv)"},

      // The rooms list, the room dialog and the room choice in the unit dialogs.
      {kRoomsPanel, "Помещения: концентрация хладагента при утечке", "Rooms: refrigerant concentration after a leak"},
      {kRoomsStandardLabel, "Стандарт", "Standard"},
      {kRoomsAdd, "Добавить", "Add"},
      {kRoomDialogNew, "Новое помещение", "New room"},
      {kRoomDialogEdit, "Помещение", "Room"},
      {kRoomHeight, "Высота", "Height"},
      {kRoomVolumeGiven, "Объём (вместо площади и высоты)", "Volume (instead of area and height)"},
      {kRoomVolumeComputed, "Объём: $1 м3", "Volume: $1 m3"},
      {kRoomVolumeMissing, "Объём неизвестен: задайте площадь и высоту или объём", "Volume unknown: give area and height, or the volume"},
      {kRoomUnderground, "Самый нижний подземный этаж", "Lowest underground floor"},
      {kRoomOpening, "Постоянный проём в группу", "Permanent opening to the group"},
      // Floor plans refused.
      {kPlanRefused, "Чертёж «$1» не принят: $2.", "The drawing \"$1\" is refused: $2."},
      {kPlanTooLarge, "файл больше $1 МБ", "the file is larger than $1 MB"},
      {kPlanNotDxf, "это не чертёж DXF в текстовом виде",
       "it is not a DXF drawing in text form"},
      {kPlanCutShort, "файл обрезан или повреждён: у чертежа нет конца",
       "the file is cut short or damaged: the drawing has no end"},
      {kPlanTooComplex, "с блоками чертёж разворачивается больше чем в $1 точек",
       "with its blocks the drawing unfolds into more than $1 points"},
      {kPlanNothingDrawn, "в чертеже нет ничего, что можно показать",
       "the drawing holds nothing that can be shown"},
      {kRoomOpeningHint,
       "Свободная площадь постоянного проёма у пола, соединяющего помещение с группой. Без неё "
       "помещения группы проверяются каждое отдельно.",
       "The free area of the permanent opening at floor level that joins the room to its group. "
       "Without it the rooms of the group are checked each alone."},
      {kRoomAboveGroundWithExits, "Над землёй, с достаточными аварийными выходами",
       "Above ground, with emergency exits enough"},
      {kRoomUndergroundShort, "подземный", "underground"},
      {kRoomExitsShort, "над землёй, выходы", "above ground, exits"},
      {kRoomReleaseHeight, "Высота выхода хладагента h0 выбранного блока, м",
       "Release height h0 of the selected unit, m"},
      {kRoomReleaseHeightHint,
       "Для канального блока - нижнее отверстие воздуховода в этом помещении; пусто - по способу "
       "монтажа",
       "For a ducted unit the lowest duct opening into this room; empty: by its mounting"},
      {kRoomOccupancy, "Категория доступа", "Occupancy category"},
      {kRoomOccupancyA, "A — общий доступ", "A - general occupancy"},
      {kRoomOccupancyB, "B — контролируемый доступ", "B - supervised occupancy"},
      {kRoomOccupancyC, "C — только персонал", "C - authorised occupancy"},
      {kRoomGroup, "Группа (помещения с постоянным проёмом)", "Group (rooms joined by a permanent opening)"},
      {kRoomUnits, "Блоки в помещении", "Units in the room"},
      {kRoomUnitElsewhere, "$1 (сейчас: $2)", "$1 (now: $2)"},
      {kRoomUnitDucted, "$1 (канальный)", "$1 (ducted)"},
      {kRoomChoice, "Помещение", "Room"},
      {kRoomChoiceSeveral, "Помещения", "Rooms"},
      {kRoomColHeight, "Высота", "Height"},
      {kRoomColOccupancy, "Кат.", "Occ."},
      {kRoomColGroup, "Группа", "Group"},
      {kRoomColUnits, "Блоки", "Units"},
      {kRoomsHint, "Помещения проекта и проверка концентрации хладагента: двойной щелчок изменяет помещение, Delete удаляет выбранные", "The project's rooms and the refrigerant concentration check: a double click edits a room, Delete deletes the selected ones"},
      {kActionAddRoom, "добавить помещение", "add room"},
      {kActionAddFloor, "добавить этаж", "add floor"},
      {kBranchLengthFromPlan,
       "Длина с плана этажа. Введённая здесь длина заменит её и сохранится при перестроении плана.",
       "Length from the floor plan. A length entered here replaces it and is kept when the plan "
       "changes."},
      {kBranchLengthTyped, "Длина введена вручную поверх плана этажа.",
       "Length typed by hand over the floor plan."},
      {kActionEditFloor, "изменить этаж", "edit floor"},
      {kActionDeleteFloor, "удалить этаж", "delete floor"},
      {kActionAttachPlan, "загрузить план этажа", "load floor plan"},
      {kActionScalePlan, "задать масштаб плана", "scale floor plan"},
      {kActionPlaceOnFloor, "разместить на плане", "place on plan"},
      {kActionTakeOffFloor, "убрать с плана", "take off plan"},
      {kActionRoutePipe, "проложить трубу", "route pipe"},
      {kActionEditRoom, "изменить помещение", "edit room"},
      {kActionDeleteRoom, "удалить помещение", "delete room"},
      {kActionDeleteRooms, "удалить помещения", "delete rooms"},
      {kActionChooseStandard, "выбрать стандарт", "choose standard"},
      {kRecoveryUntitled, "без названия", "untitled"},
  };
  // clang-format on
  return kTexts;
}
