object DemoForm: TForm
  Left = 120
  Top = 90
  Caption = 'QelEdit components demo'
  ClientWidth = 480
  ClientHeight = 320
  Color = clBtnFace
  ShowHint = True
  object ButtonsLabel: TPanel
    Left = 8
    Top = 12
    Width = 150
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Edit with buttons:'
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
  object ChoiceLabel: TPanel
    Left = 8
    Top = 44
    Width = 150
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Derived edit with a list:'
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
  object FileLabel: TPanel
    Left = 8
    Top = 76
    Width = 150
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'File name (F3 opens):'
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
  object LevelLabel: TPanel
    Left = 8
    Top = 108
    Width = 150
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Cycling button (hold it):'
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
  object TableLabel: TPanel
    Left = 8
    Top = 146
    Width = 456
    Height = 24
    Anchors = [akLeft, akTop, akRight]
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Fruit table (SQLite):'
  end
  object NameLabel: TPanel
    Left = 8
    Top = 176
    Width = 150
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Name:'
  end
  object NameEdit: TQelDBEdit
    Left = 164
    Top = 176
    Width = 200
    Height = 24
    Anchors = [akLeft, akTop, akRight]
    DataField = 'name'
    DataSource = FruitSource
    TabOrder = 3
  end
  object RipenessLabel: TPanel
    Left = 8
    Top = 210
    Width = 150
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Ripeness (click):'
  end
  object RipenessButton: TQelDBSpeedbutton
    Left = 164
    Top = 208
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
  object PriorButton: TSpeedButton
    Left = 164
    Top = 244
    Width = 70
    Height = 26
    Caption = '< Prior'
    OnClick = PriorButtonClick
  end
  object NextButton: TSpeedButton
    Left = 238
    Top = 244
    Width = 70
    Height = 26
    Caption = 'Next >'
    OnClick = NextButtonClick
  end
  object RecordLabel: TPanel
    Left = 316
    Top = 245
    Width = 150
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = ''
  end
  object StatusPanel: TPanel
    Left = 8
    Top = 284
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
