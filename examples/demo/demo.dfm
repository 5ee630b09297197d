object DemoForm: TForm
  Left = 120
  Top = 90
  Caption = 'QelEdit components demo'
  ClientWidth = 480
  ClientHeight = 346
  Color = clBtnFace
  Menu = MainMenu
  ShowHint = True
  object MainMenu: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
      object FileOpenItem: TMenuItem
        Caption = '&Open...'
        Hint = 'Choose a file for the file-name edit'
        ShortCut = 16463
        OnClick = FileOpenItemClick
      end
      object FileSaveItem: TMenuItem
        Caption = '&Save'
        Hint = 'Save the record'
        ShortCut = 16467
        OnClick = SaveButtonClick
      end
      object FileLine: TMenuItem
        Caption = '-'
      end
      object FileExitItem: TMenuItem
        Caption = 'E&xit'
        ShortCut = 16465
        OnClick = FileExitItemClick
      end
    end
    object EditMenu: TMenuItem
      Caption = '&Edit'
      object EditUndoItem: TMenuItem
        Caption = '&Undo'
        ShortCut = 16474
        OnClick = EditUndoItemClick
      end
      object EditLine1: TMenuItem
        Caption = '-'
      end
      object EditCutItem: TMenuItem
        Caption = 'Cu&t'
        ShortCut = 16472
        OnClick = EditCutItemClick
      end
      object EditCopyItem: TMenuItem
        Caption = '&Copy'
        ShortCut = 16451
        OnClick = EditCopyItemClick
      end
      object EditPasteItem: TMenuItem
        Caption = '&Paste'
        ShortCut = 16470
        OnClick = EditPasteItemClick
      end
      object EditDeleteItem: TMenuItem
        Caption = '&Delete'
        OnClick = EditDeleteItemClick
      end
      object EditLine2: TMenuItem
        Caption = '-'
      end
      object EditSelectAllItem: TMenuItem
        Caption = 'Select &All'
        ShortCut = 16449
        OnClick = EditSelectAllItemClick
      end
    end
    object HelpMenu: TMenuItem
      Caption = '&Help'
      object HelpAboutItem: TMenuItem
        Caption = '&About...'
        OnClick = HelpAboutItemClick
      end
    end
  end
  object ButtonsLabel: TLabel
    Left = 8
    Top = 12
    Width = 150
    Height = 24
    AutoSize = False
    Caption = 'Edit with &buttons:'
    FocusControl = ButtonEdit
    Layout = tlCenter
  end
  object ButtonEdit: TQelEdit
    Left = 164
    Top = 12
    Width = 300
    Height = 24
    Anchors = [akLeft, akTop, akRight]
    QelButtons = <
      item
        QelIdName = 'check'
        QelPosition = ebp_left
        QelButtonType = ebt_checked
        QelHint = 'A check button'
      end
      item
        QelIdName = 'clear'
        QelCaption = 'x'
        QelWidth = 18
        QelShortCut = 16430
        QelHint = 'Clear the text (Ctrl+Del); shown while the edit has the focus'
        QelAutoHide = True
      end
      item
        QelIdName = 'go'
        QelCaption = 'Go'
        QelWidth = 28
        QelShortCut = 113
        QelDefault = True
        QelHint = 'The default button (F2, Alt+Down, double-click)'
      end>
    QelButtonOnClick = ButtonEditButtonClick
    TabOrder = 0
    Text = 'Type here'
  end
  object ChoiceLabel: TLabel
    Left = 8
    Top = 44
    Width = 150
    Height = 24
    AutoSize = False
    Caption = '&Derived edit with a list:'
    FocusControl = ChoiceEdit
    Layout = tlCenter
  end
  object ChoiceEdit: TDemoChoiceEdit
    Left = 164
    Top = 44
    Width = 180
    Height = 24
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 1
    Text = 'Banana'
    OnChange = ChoiceEditChange
  end
  object FileLabel: TLabel
    Left = 8
    Top = 76
    Width = 150
    Height = 24
    AutoSize = False
    Caption = 'File na&me (F3 opens):'
    FocusControl = FileEdit
    Layout = tlCenter
  end
  object FileEdit: TQelFilenameEdit
    Left = 164
    Top = 76
    Width = 300
    Height = 24
    Anchors = [akLeft, akTop, akRight]
    QelOpenDialog = OpenDialog
    TabOrder = 2
    OnChange = FileEditChange
  end
  object LevelLabel: TLabel
    Left = 8
    Top = 108
    Width = 150
    Height = 24
    AutoSize = False
    Caption = 'Cycling button (hold it):'
    Layout = tlCenter
  end
  object LevelButton: TQelSpeedbutton
    Left = 164
    Top = 106
    Width = 110
    Height = 28
    QelValues.Strings = (
      'low'
      'medium'
      'high')
    QelResBmpNames.Strings = (
      'qelbmp_unchecked'
      'qelbmp_checked'
      'qelbmp_lookupedit')
    QelCaptions.Strings = (
      'Low'
      'Medium'
      'High')
    QelRepeatClick = True
    QelValue = 'low'
    OnClick = LevelButtonClick
  end
  object LevelComboLabel: TLabel
    Left = 286
    Top = 108
    Width = 40
    Height = 24
    AutoSize = False
    Caption = 'Le&vel:'
    FocusControl = LevelCombo
    Layout = tlCenter
  end
  object LevelCombo: TComboBox
    Style = csDropDownList
    Left = 330
    Top = 108
    Width = 134
    Height = 24
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 3
    Items.Strings = (
      'Low'
      'Medium'
      'High')
    OnSelect = LevelComboSelect
  end
  object ShowHintsCheck: TCheckBox
    Left = 164
    Top = 142
    Width = 150
    Height = 20
    Caption = 'Sho&w hints'
    Checked = True
    TabOrder = 4
    OnClick = ShowHintsCheckClick
  end
  object TableLabel: TLabel
    Left = 8
    Top = 174
    Width = 456
    Height = 24
    Anchors = [akLeft, akTop, akRight]
    AutoSize = False
    Caption = 'Fruit table (SQLite):'
    Layout = tlCenter
  end
  object NameLabel: TLabel
    Left = 8
    Top = 204
    Width = 150
    Height = 24
    AutoSize = False
    Caption = 'N&ame:'
    FocusControl = NameEdit
    Layout = tlCenter
  end
  object NameEdit: TQelDBEdit
    Left = 164
    Top = 204
    Width = 200
    Height = 24
    Anchors = [akLeft, akTop, akRight]
    DataField = 'name'
    DataSource = FruitSource
    TabOrder = 5
  end
  object RipenessLabel: TLabel
    Left = 8
    Top = 238
    Width = 150
    Height = 24
    AutoSize = False
    Caption = 'Ripeness (click):'
    Layout = tlCenter
  end
  object RipenessButton: TQelDBSpeedbutton
    Left = 164
    Top = 236
    Width = 110
    Height = 28
    QelValues.Strings = (
      'green'
      'ripe'
      'overripe')
    QelResBmpNames.Strings = (
      'qelbmp_unchecked'
      'qelbmp_checked'
      'qelbmp_fileopen')
    QelCaptions.Strings = (
      'Green'
      'Ripe'
      'Overripe')
    Datasource = FruitSource
    Datafield = 'ripeness'
  end
  object PriorButton: TButton
    Left = 164
    Top = 272
    Width = 70
    Height = 26
    Caption = '< &Prior'
    TabOrder = 6
    OnClick = PriorButtonClick
  end
  object NextButton: TButton
    Left = 238
    Top = 272
    Width = 70
    Height = 26
    Caption = '&Next >'
    TabOrder = 7
    OnClick = NextButtonClick
  end
  object SaveButton: TButton
    Left = 312
    Top = 272
    Width = 70
    Height = 26
    Caption = '&Save'
    Default = True
    TabOrder = 8
    OnClick = SaveButtonClick
  end
  object CancelButton: TButton
    Left = 386
    Top = 272
    Width = 70
    Height = 26
    Caption = '&Cancel'
    Cancel = True
    TabOrder = 9
    OnClick = CancelButtonClick
  end
  object RecordLabel: TLabel
    Left = 8
    Top = 273
    Width = 150
    Height = 24
    AutoSize = False
    Caption = ''
    Layout = tlCenter
  end
  object StatusPanel: TPanel
    Left = 8
    Top = 312
    Width = 464
    Height = 26
    Anchors = [akLeft, akRight, akBottom]
    Alignment = taLeftJustify
    BevelOuter = bvLowered
    Caption = 'Ready'
  end
  object OpenDialog: TOpenDialog
    Filter = 'Text files|*.txt|All files|*.*'
    Title = 'Choose a file'
  end
  object DemoDatabase: TSQLiteDatabase
    CreateIfMissing = True
  end
  object FruitTable: TSQLiteDataSet
    Database = DemoDatabase
    TableName = 'fruit'
  end
  object FruitSource: TDataSource
    DataSet = FruitTable
  end
end
