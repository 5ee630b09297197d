object DataForm: TDataForm
  Tag = 9223372036854775807
  Big = -9223372036854775808
  object DataSource1: TDataSource
    DataSet = Table1
  end
  object QelDBEdit1: TQelDBEdit
    DataSource = DataForm.DataSource1
    DataField = 'NAME'
    PasswordChar = #0
    EditMask = '!99/99/00;1;_'
    Mixed = (
      1
      2.5
      'three'
      Four
      [Five, Six]
      (
        7)
      <
        item
          Eight = 8
        end>
      {
        09})
    Long = 
      'This is a rather long string that the writer has to split over ' +
      'two lines with a plus between the pieces, and even a third one t' +
      'o be sure'
  end
end
