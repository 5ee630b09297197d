object GreeterForm: TForm
  Width = 320
  Height = 100
  Caption = 'Greeter'
  object NameEdit: TQelEdit
    Left = 8
    Top = 8
    Width = 300
    Height = 24
    QelButtons = <
      item
        QelIdName = 'clear'
        QelCaption = 'x'
        QelWidth = 18
      end
      item
        QelIdName = 'greet'
        QelCaption = 'Greet'
        QelWidth = 44
      end>
    QelButtonOnClick = NameEditButtonClick
    Text = 'World'
  end
  object Greeting: TPanel
    Left = 8
    Top = 44
    Width = 300
    Height = 40
  end
end
