object Form1: TForm
  Left = 10
  Caption = 'Demo'
  Font.Style = [fsBold, fsItalic]
  Items.Strings = (
    'a'
    'b')
  object Edit1: TQelEdit
    QelAlignment = taRightJustify
    Width = -12
    Ratio = 1.5
    QelButtons = <
      item
        QelIdName = 'find'
        QelShortCut = 114
      end
      item
      end>
    QelButtonOnClick = Edit1ButtonClick
    Glyph.Data = {
      0A0B0C0D
      0E0F}
    Hint = 'it''s'#13#10'next line' +
      ' continued'
  end
  inherited Panel1: TPanel
  end
  inline Frame1: TFrame1
  end
end
