object RefusedSqlForm: TForm
  Width = 200
  Height = 100
  object Db: TSQLiteDatabase
    DatabaseName = ':memory:'
    Connected = True
  end
  object People: TSQLiteDataSet
    Database = Db
    SQL.Strings = (
      'PRAGMA locking_mode = EXCLUSIVE')
    Active = True
  end
end
