object FruitForm: TForm
  Width = 240
  Height = 90
  Caption = 'Fruit'
  object Data: TSQLiteDatabase
    DatabaseName = 'fruit.sqlite'
    Connected = True
  end
  object FruitTable: TSQLiteDataSet
    Database = Data
    TableName = 'fruit'
    Active = True
  end
  object FruitSource: TDataSource
    DataSet = FruitTable
  end
  object NameEdit: TQelDBEdit
    Left = 8
    Top = 8
    Width = 220
    DataSource = FruitSource
    DataField = 'name'
  end
  object NoteEdit: TQelEdit
    Left = 8
    Top = 40
    Width = 220
  end
end
